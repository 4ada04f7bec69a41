# The layers: each is one top-level folder and one static library of every source under it.
# Every source sees the project root, so the compiler does not stop an include that goes up;
# the scan of every #include line (CheckLayers.cmake) does, before anything is compiled.

# pellaro_layers(RULE...): RULE is "folder" or "folder: used used ...", lowest layer first; a
# layer may name only layers before it. It may include headers of its own folder and of every
# layer below the ones it names.
function(pellaro_layers)
  set(rules)
  set(defined)
  foreach(rule IN LISTS ARGN)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    string(STRIP "${folder}" folder)
    set(uses)
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 usesText)
      string(STRIP "${usesText}" usesText)
      string(REGEX REPLACE "[ \t]+" ";" uses "${usesText}")
    endif()
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST defined)
        message(FATAL_ERROR "layer ${folder} uses ${used}, which is not a layer below it")
      endif()
    endforeach()
    list(APPEND defined ${folder})
    list(JOIN uses "," usesList)
    list(APPEND rules "${folder}:${usesList}")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(sources)
      add_library(pellaro_${folder} STATIC ${sources})
      target_include_directories(pellaro_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
      foreach(used IN LISTS uses)
        target_link_libraries(pellaro_${folder} PUBLIC pellaro_${used})
      endforeach()
    endif()
  endforeach()
  set(PELLARO_LAYER_NAMES ${defined} PARENT_SCOPE)
  list(JOIN rules "|" encoded)
  set(PELLARO_LAYER_RULES "${encoded}" PARENT_SCOPE)
endfunction()

# After the layers: the scan runs whenever a source changes, and every layer waits for it.
# TOP names the folders above every layer (the programs, tests, benchmarks, fuzz targets): they
# may include any layer, but they are scanned for the rest of the rules too.
function(pellaro_check_layers)
  cmake_parse_arguments(PARSE_ARGV 0 L "" "" "TOP")
  set(files)
  foreach(folder IN LISTS PELLARO_LAYER_NAMES L_TOP)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(JOIN L_TOP "|" top)
  set(PELLARO_LAYER_TOP "${top}" PARENT_SCOPE)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DRULES=${PELLARO_LAYER_RULES}" "-DTOP=${top}"
            -DSTAMP=${CMAKE_BINARY_DIR}/layers.checked -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(pellaro_layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
  foreach(folder IN LISTS PELLARO_LAYER_NAMES)
    if(TARGET pellaro_${folder})
      add_dependencies(pellaro_${folder} pellaro_layer_check)
    endif()
  endforeach()
endfunction()
