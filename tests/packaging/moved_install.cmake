# Installs the build into a temporary prefix (DESTDIR), moves the installed
# tree elsewhere and starts the game from there: it finds its data from where
# its binary now is. Then every icon drawn is installed at its size.
# cmake -DBUILD=DIR -DICONS=DIR -DWORK=DIR -P moved_install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/stage ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/flail
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(tree ${WORK}/moved)
file(RENAME ${WORK}/stage/opt/flail ${tree})
file(REMOVE_RECURSE ${WORK}/stage)

add_marker_scene(${tree}/share/flail OnlyInstalled)
run_game(${tree}/bin/flail ${WORK}/save report --scene OnlyInstalled)
expect_field("${report}" scene OnlyInstalled)

file(GLOB sizes RELATIVE ${ICONS} ${ICONS}/*)
foreach(size ${sizes})
  file(GLOB drawn RELATIVE ${ICONS}/${size} ${ICONS}/${size}/*.png)
  set(icon ${tree}/share/icons/hicolor/${size}x${size}/apps/${drawn})
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no icon ${icon}")
  endif()
  # A PNG's width and height are the two words after its IHDR chunk's name.
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} x ${height}, not ${size} x ${size}")
  endif()
endforeach()
