# The CONTROLS page driven by --input from a fresh save: "steer left" of the
# first player rebound to J, then, in the first level, J held for four
# seconds. The run must end with status 0, its report must show the player's
# fighter steered left for those four seconds (and no other way), and the
# save must keep J for steer left.
# cmake -DFLAIL=... -DSAVE=... -DINPUT=... -P rebind_and_steer.cmake
file(REMOVE_RECURSE ${SAVE})
execute_process(COMMAND ${FLAIL} --headless --seconds 16 --report --save-dir ${SAVE} --input ${INPUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "flail exited with status ${status}\n${errors}")
endif()
string(REGEX MATCH "[^\n]+\n*$" report "${output}")
string(JSON scene ERROR_VARIABLE bad GET "${report}" scene)
if(bad)
  message(FATAL_ERROR "no report: ${output}")
endif()
if(NOT scene STREQUAL "Classic_1")
  message(FATAL_ERROR "the run ended in ${scene}, not in the first level")
endif()
string(JSON left GET "${report}" playerSteering leftSeconds)
string(JSON right GET "${report}" playerSteering rightSeconds)
string(JSON up GET "${report}" playerSteering upSeconds)
string(JSON down GET "${report}" playerSteering downSeconds)
if(left LESS 3.9 OR left GREATER 4.1)
  message(FATAL_ERROR "steered left for ${left} s, not the 4 s J was held")
endif()
if(NOT right EQUAL 0 OR NOT up EQUAL 0 OR NOT down EQUAL 0)
  message(FATAL_ERROR "steered another way too: right ${right} s, up ${up} s, down ${down} s")
endif()
file(READ ${SAVE}/settings.json saved)
string(JSON key ERROR_VARIABLE bad GET "${saved}" strings KEY_P1_LEFT)
if(bad OR NOT key STREQUAL "J")
  message(FATAL_ERROR "the save keeps \"${key}\" for steer left, not J")
endif()
