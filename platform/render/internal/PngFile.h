#pragma once
// Writing a PNG where someone else may have put a link: the folder and the
// file are opened without following one, a file that is a link is refused,
// and the picture goes to a fresh file first, moved into place when whole, so
// neither a link nor a second name of another file is ever written through.
#include <string>

struct SDL_Surface;

namespace flail::internal {

// False, with the reason in `why`, when nothing was written.
bool writePngNoFollow(SDL_Surface* picture, const std::string& file, std::string& why);

}  // namespace flail::internal
