# A developer build whose checkout is renamed after the build: a copy of the
# checkout's assets and of the build's binary and sounds, laid out as the real
# ones are. With the binary alone the game names where it looked and stops with
# status 1; with the data in place and the checkout renamed, it starts and
# reads the copy.
# cmake -DSOURCE=DIR -DBUILD=DIR -DBINARY=FILE -DWORK=DIR -P renamed_checkout.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
file(RELATIVE_PATH build_in_source ${SOURCE} ${BUILD})
if(build_in_source MATCHES "^\\.\\.")
  message("SKIPPED: the build folder ${BUILD} is outside the checkout ${SOURCE}")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
set(checkout ${WORK}/checkout)
set(build ${checkout}/${build_in_source})
get_filename_component(name ${BINARY} NAME)
file(MAKE_DIRECTORY ${build})
file(COPY ${BINARY} DESTINATION ${build})

execute_process(COMMAND ${build}/${name} --headless --seconds 2 --save-dir ${WORK}/save
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "without its data: exit status ${status}, expected 1\n${errors}")
endif()
foreach(place "${build}" "${checkout}/share/flail" "${checkout}/assets" "--assets DIR")
  string(FIND "${errors}" "${place}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "without its data, the message does not name ${place}: ${errors}")
  endif()
endforeach()

file(COPY ${SOURCE}/assets DESTINATION ${checkout})
file(COPY ${BUILD}/generated DESTINATION ${build})
add_marker_scene(${checkout}/assets OnlyInTheCopy)
file(RENAME ${checkout} ${WORK}/renamed)
run_game(${WORK}/renamed/${build_in_source}/${name} ${WORK}/save report --scene OnlyInTheCopy)
expect_field("${report}" scene OnlyInTheCopy)
