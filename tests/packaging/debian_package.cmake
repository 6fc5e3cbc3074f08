# The Debian package of the build: it holds the game, its data and its menu
# entry under /usr, and depends on the libraries the binary links and the
# fonts it reads.
# cmake -DCPACK=FILE -DBUILD=DIR -DWORK=DIR -P debian_package.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB deb ${WORK}/flail_*.deb)
if(NOT status STREQUAL "0" OR NOT deb)
  message(FATAL_ERROR "cpack made no package (${status}): ${output}${errors}")
endif()
execute_process(COMMAND dpkg-deb --field ${deb} Package Depends OUTPUT_VARIABLE fields)
foreach(needed "Package: flail" "libsdl2-2.0-0" "libsdl2-image-2.0-0" "libsdl2-mixer-2.0-0" "libsdl2-ttf-2.0-0"
               "libbox2d" "fonts-dejavu-core")
  string(FIND "${fields}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${needed}: ${fields}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
foreach(file ./usr/bin/flail ./usr/share/flail/project.json ./usr/share/flail/audio/clips.json
             ./usr/share/applications/com.flailstudio.flail.desktop
             ./usr/share/metainfo/com.flailstudio.flail.metainfo.xml)
  string(FIND "${contents}" " ${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
