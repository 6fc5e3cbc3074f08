# Plays one fight and reads its run report: the game exits with status 0, the
# first fight and its countdown were measured, and in none of their frames was
# a part of a fighter in play outside the safe area or under the HUD. With
# APART, the two fighters end at least that many whole units apart along x or y
# (the input parted them).
file(REMOVE_RECURSE ${SAVE})  # a fresh save, as a first run has
execute_process(
  COMMAND ${GAME} --headless --scene ${SCENE} --seconds ${SECONDS} --width ${WIDTH} --height ${HEIGHT}
          --save-dir ${SAVE} --report ${ARGS}
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCENE}: the game ended with status ${status}\n${errors}")
endif()
foreach(field offscreenShare hudOverlapShare countdownOffscreenShare)
  string(JSON kind ERROR_VARIABLE missing TYPE "${report}" ${field})
  if(missing OR NOT kind STREQUAL "NUMBER")
    message(FATAL_ERROR "${SCENE}: the report has no ${field} (${missing}${kind})\n${report}")
  endif()
  string(JSON value GET "${report}" ${field})
  if(NOT value EQUAL 0)
    message(FATAL_ERROR "${SCENE}: ${field} is ${value}, not 0")
  endif()
endforeach()
if(DEFINED APART)
  set(farthest 0)
  foreach(axis 0 1)
    foreach(side Player Enemy)
      string(JSON at GET "${report}" fighterPoints ${side} ${axis})
      string(REGEX REPLACE "\\..*" "" ${side} "${at}")  # whole units: cmake's arithmetic is on integers
    endforeach()
    math(EXPR gap "${Player} - ${Enemy}")
    string(REPLACE "-" "" gap "${gap}")
    if(gap GREATER farthest)
      set(farthest ${gap})
    endif()
  endforeach()
  if(farthest LESS APART)
    message(FATAL_ERROR "${SCENE}: the fighters end only ${farthest} units apart, not ${APART}\n${report}")
  endif()
endif()
message(STATUS "${SCENE}: every part of every fighter in the safe area, countdown and fight")
