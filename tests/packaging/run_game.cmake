# Helpers of the packaging checks (cmake -P scripts).
include(${CMAKE_CURRENT_LIST_DIR}/../support/game_report.cmake)

# run_game(BINARY SAVE_DIR OUT_VAR [ARGS...]): the game headless for two
# seconds from an empty save folder. Fails unless it exits with status 0 and
# prints a JSON report; puts the report in OUT_VAR.
function(run_game binary save out)
  file(REMOVE_RECURSE ${save})
  game_report(report ${binary} --headless --seconds 2 --report --save-dir ${save} ${ARGN})
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

# expect_field(REPORT KEY EXPECTED): the report's field KEY is EXPECTED.
function(expect_field report key expected)
  string(JSON value ERROR_VARIABLE bad GET "${report}" ${key})
  if(bad OR NOT value STREQUAL expected)
    message(FATAL_ERROR "report field ${key}: expected ${expected}, got ${value} (${report})")
  endif()
endfunction()

# add_marker_scene(DATA_DIR NAME): a scene only this copy of the data has, so
# that a run which loads it shows where the game read its data.
function(add_marker_scene data name)
  file(COPY_FILE ${data}/scenes/Sample.json ${data}/scenes/${name}.json)
endfunction()
