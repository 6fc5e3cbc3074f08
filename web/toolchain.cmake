# Emscripten's own toolchain, plus the whole-archive link feature that CMake
# 3.25 knows only for native linkers (the game keeps every component's object).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# Our libraries come first, before the stand-ins of Emscripten's own ports.
list(PREPEND CMAKE_FIND_ROOT_PATH "${FLAIL_WEB_PREFIX}")
