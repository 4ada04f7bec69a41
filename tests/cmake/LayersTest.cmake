# Run as a script: the include scan (cmake/CheckLayers.cmake) on a copy of the sources, as it is
# and with one fault planted at a time. Each planted fault must fail the scan with a message
# that names it; the tree as it is must pass.
# SOURCE_DIR: the project; RULES and TOP as the build passes them to the scan; WORK: a folder
# of its own to copy into.
cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
string(REPLACE "|" ";" folders "${RULES}")
list(TRANSFORM folders REPLACE ":.*" "")
string(REPLACE "|" ";" top "${TOP}")

set(failures "")

# scan(OUT_RESULT OUT_OUTPUT RULES): the scan over the copy in WORK.
function(scan result output rules)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/src "-DRULES=${rules}" "-DTOP=${TOP}"
                          -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${result} ${r} PARENT_SCOPE)
  set(${output} "${o}${e}" PARENT_SCOPE)
endfunction()

function(fresh_copy)
  file(REMOVE_RECURSE ${WORK}/src)
  foreach(folder IN LISTS folders top)
    if(EXISTS ${SOURCE_DIR}/${folder})
      file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${WORK}/src FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
    endif()
  endforeach()
endfunction()

# plant(NAME FILE LINE EXPECTED [RULES]): FILE (from the project root) gets LINE at its top; the
# scan must fail and say EXPECTED.
function(plant name file line expected)
  set(rules "${RULES}")
  if(ARGC GREATER 4)
    set(rules "${ARGV4}")
  endif()
  fresh_copy()
  if(file)
    file(READ ${WORK}/src/${file} content)
    file(WRITE ${WORK}/src/${file} "${line}\n${content}")
  endif()
  scan(result output "${rules}")
  if(result EQUAL 0)
    string(APPEND failures "  ${name}: the scan passed\n")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "  ${name}: the scan failed without saying \"${expected}\":\n${output}\n")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

fresh_copy()
scan(result output "${RULES}")
if(NOT result EQUAL 0)
  string(APPEND failures "  the sources as they are: the scan failed:\n${output}\n")
endif()

plant("an upward include written relatively" economy/CashCredit.cpp [[#include "../flow/MenuManager.h"]]
      [[economy/CashCredit.cpp:1: #include "../flow/MenuManager.h"]])
plant("a relative include that climbs and comes back" flow/MenuManager.cpp [[#include "../flow/GameStateMachine.h"]]
      [[never with ".."]])
plant("an upward include from the root" economy/CashCredit.cpp [[#include "flow/MenuManager.h"]]
      "economy may include only economy, core, engine")
plant("an upward include in angle brackets" core/Analytics.h [[#include <wallet/WalletWindows.h>]]
      "core/Analytics.h:1:")
plant("a header of the engine that includes the game" engine/Engine.h [[#include "core/CallBack.h"]]
      "engine may include only engine")
plant("a sideways include between features" work/WorkClock.cpp [[#include "share/ShareCanvasManager.h"]]
      "work/WorkClock.cpp:1:")
string(REPLACE "field:core" "field:core,economy" unbacked "${RULES}")
plant("a named use without an include" "" "" "field names economy as a layer it uses" "${unbacked}")
plant("folders of the engine in a circle" engine/render/Painter.h [[#include "engine/draw/Renderer.h"]]
      "circle of folders")

if(failures)
  message(FATAL_ERROR "the include scan:\n${failures}")
endif()
