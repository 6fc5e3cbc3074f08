# flail_run: the game binary as a test, run as a person or a script runs it.
#
#   flail_run(<name>
#     ARGS <option>...              the command line (the helper adds --save-dir)
#     [STATUS <n>]                  the exact exit status expected (default 0)
#     [REPORT "<path> <op> <value>"...]  fields of the --report line
#     [SAVED "<path> <op> <value>"...]   fields of settings.json after the run
#     [SAVE_DIR <folder name>]      the save folder (default <name>), under run-save/
#     [KEEP_SAVE])                  use the save folder as it is (default: emptied first)
#
# declares the test FlailRun.<name>. A path is dotted JSON, numbers indexing
# lists ("levels.0.scene", "fighterPoints.Player.1"); <op> is one of == != <
# <= > >=. A number field compares as a number, any other as text (true,
# false and null as written). A field that is missing fails every
# comparison. For example:
#
#   flail_run(WaveLevelIsWon ARGS --headless --scene Waves_1 --autoplay --seconds 60 --seed 2 --report
#     REPORT "levels.0.scene == Waves_1" "levels.0.result == won")
#
# Each run has a save folder of its own, so runs side by side never share a
# settings file and none sees what an earlier one saved; runs that must share
# one (a save prepared, then played) name it with SAVE_DIR and order
# themselves with FIXTURES_SETUP / FIXTURES_REQUIRED.
#
# A run test of the old shape (the options straight after the name, judged by
# PASS_REGULAR_EXPRESSION or WILL_FAIL) stops the configure with a message:
# put its options after ARGS, its status in STATUS and what its regex looked
# for in REPORT fields.

# A sanitizer's report ends the run with 66, never with a status the game
# means (1 or 2).
set(FLAIL_RUN_ENV "SDL_VIDEODRIVER=offscreen;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy"
  "SDL_VIDEO_EGL_DRIVER=/nonexistent;ASAN_OPTIONS=exitcode=66;UBSAN_OPTIONS=exitcode=66")
set(FLAIL_RUN_CHECK ${CMAKE_CURRENT_LIST_DIR}/flail_run_check.cmake)

function(flail_run name)
  cmake_parse_arguments(PARSE_ARGV 1 RUN "KEEP_SAVE" "STATUS;SAVE_DIR" "ARGS;REPORT;SAVED")
  if(RUN_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "flail_run(${name}): unknown arguments ${RUN_UNPARSED_ARGUMENTS} "
                        "(the game's options go after ARGS)")
  endif()
  if(NOT DEFINED RUN_STATUS)
    set(RUN_STATUS 0)
  endif()
  if(NOT RUN_SAVE_DIR)
    set(RUN_SAVE_DIR ${name})
  endif()
  if(RUN_REPORT AND NOT "--report" IN_LIST RUN_ARGS)
    message(FATAL_ERROR "flail_run(${name}): REPORT fields need --report among the ARGS")
  endif()
  set(command ${CMAKE_COMMAND} -DFLAIL=$<TARGET_FILE:flail> -DSTATUS=${RUN_STATUS}
      -DSAVE_DIR=${CMAKE_CURRENT_BINARY_DIR}/run-save/${RUN_SAVE_DIR} -DKEEP_SAVE=${RUN_KEEP_SAVE}
      -P ${FLAIL_RUN_CHECK} --)
  if(RUN_REPORT)
    list(APPEND command REPORT ${RUN_REPORT})
  endif()
  if(RUN_SAVED)
    list(APPEND command SAVED ${RUN_SAVED})
  endif()
  add_test(NAME FlailRun.${name} COMMAND ${command} ARGS ${RUN_ARGS})
  set_tests_properties(FlailRun.${name} PROPERTIES ENVIRONMENT "${FLAIL_RUN_ENV}")
endfunction()

# Refuses, when the tests are configured, any test of this folder judged by a
# regex of its output or by an inverted status: both let any exit status pass.
# Call it once every test is declared.
function(flail_refuse_status_blind_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    foreach(property PASS_REGULAR_EXPRESSION WILL_FAIL)
      get_test_property(${test} ${property} value)
      if(value)
        message(FATAL_ERROR "${test} has ${property}, which ignores its exit status: declare it with flail_run "
                            "and say the status (STATUS) and the fields it expects (tests/FlailRun.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()
