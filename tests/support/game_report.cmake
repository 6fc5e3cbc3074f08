# game_report(OUT_VAR BINARY [ARGS...]): runs the game with ARGS (which ask for
# --report). Fails unless it exits with status 0 and its last line is a JSON
# report; puts the report in OUT_VAR. Shared by the run checks in cmake -P scripts.
function(game_report out binary)
  execute_process(COMMAND ${binary} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  list(JOIN ARGN " " args)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${binary} ${args}: exit status ${status}\n${errors}")
  endif()
  string(REGEX MATCH "[^\n]+\n*$" report "${output}")
  string(JSON type ERROR_VARIABLE bad TYPE "${report}")
  if(bad OR NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${binary} ${args} printed no report: ${output}")
  endif()
  set(${out} "${report}" PARENT_SCOPE)
endfunction()
