# Layers the build enforces. Every folder is one static library, and its sources see the headers
# of their own folder and of the layers below it only: each library's include path is a folder
# of links to exactly those source folders, so an include that goes up a layer does not compile.
# A scan of the #include lines (CheckLayers.cmake) also covers headers no source of their own
# layer includes.

set(PELLARO_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)
set_property(GLOBAL PROPERTY PELLARO_LAYER_RULES "")

# pellaro_view(NAME FOLDERS...): a folder NAME under the build tree whose entries link to the
# named source folders.
function(pellaro_view name)
  set(view ${PELLARO_LAYER_VIEWS}/${name})
  file(MAKE_DIRECTORY ${view})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${view} ${view}/*)
  foreach(entry IN LISTS entries)
    # A link left from an earlier configuration; removing a link never touches its folder.
    if(IS_SYMLINK ${view}/${entry} AND NOT entry IN_LIST ARGN)
      file(REMOVE ${view}/${entry})
    endif()
  endforeach()
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# pellaro_layer(FOLDER [USES LAYER...]): the library pellaro_FOLDER of FOLDER/*.cpp, above the
# layers it uses (which must be defined before it) and everything below those.
function(pellaro_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "USES")
  set(below)
  foreach(dep IN LISTS L_USES)
    if(NOT TARGET pellaro_${dep})
      message(FATAL_ERROR "layer ${folder} uses ${dep}, which is not a layer below it")
    endif()
    get_property(dep_below GLOBAL PROPERTY PELLARO_LAYER_${dep})
    list(APPEND below ${dep} ${dep_below})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY PELLARO_LAYER_${folder} ${below})
  string(REPLACE ";" "," belowText "${below}")
  set_property(GLOBAL APPEND PROPERTY PELLARO_LAYER_RULES "${folder}:${belowText}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(pellaro_${folder} STATIC ${sources})
  pellaro_view(${folder} ${folder} ${below})
  target_include_directories(pellaro_${folder} PRIVATE ${PELLARO_LAYER_VIEWS}/${folder})
  foreach(dep IN LISTS L_USES)
    target_link_libraries(pellaro_${folder} PUBLIC pellaro_${dep})
  endforeach()
endfunction()

# After every layer is defined: the scan of #include lines, run whenever a source changes.
function(pellaro_check_layers)
  get_property(rules GLOBAL PROPERTY PELLARO_LAYER_RULES)
  set(files)
  foreach(rule IN LISTS rules)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  string(REPLACE ";" "|" encoded "${rules}")
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DRULES=${encoded}"
            -DSTAMP=${CMAKE_BINARY_DIR}/layers.checked -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(pellaro_layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
  foreach(rule IN LISTS rules)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    add_dependencies(pellaro_${folder} pellaro_layer_check)
  endforeach()
endfunction()
