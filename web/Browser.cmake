# The browser build (scripts/web): Emscripten with the libraries of
# web/libraries.sh. The game's data is packed where an installed game has it
# (share/flail beside the binary's folder, with the sounds in its audio/), the
# fonts at the paths the project settings name, and the sound clips come from
# a native build's synthesiser (FLAIL_HOST_AUDIO, its generated/audio folder).
set(FLAIL_HOST_AUDIO "" CACHE PATH "generated/audio of a native build")
if(NOT EXISTS "${FLAIL_HOST_AUDIO}/clips.json")
  message(FATAL_ERROR "FLAIL_HOST_AUDIO must name a native build's generated/audio folder")
endif()
# The SDL libraries are built static only: their packages name the -static targets.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# The game's sequences and its float settings need what this libc++ lacks.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(flail_browser_app target)
  set(audio ${CMAKE_BINARY_DIR}/web-audio)
  add_custom_command(
    OUTPUT ${audio}/clips.json
    COMMAND ${CMAKE_SOURCE_DIR}/web/pack-audio ${FLAIL_HOST_AUDIO} ${audio}
    DEPENDS ${FLAIL_HOST_AUDIO}/clips.json ${CMAKE_SOURCE_DIR}/web/pack-audio
    COMMENT "Packing the sound clips as Ogg Vorbis"
    VERBATIM)
  add_custom_target(flail_web_audio DEPENDS ${audio}/clips.json)
  add_dependencies(${target} flail_web_audio)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${audio}/clips.json;${CMAKE_SOURCE_DIR}/web/pre.js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL's audio calls these from JavaScript; a file keeps their "$" from make and the shell.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/share/flail"
    "SHELL:--preload-file ${audio}@/share/flail/audio"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
endfunction()
