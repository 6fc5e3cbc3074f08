/*
 * Saves a surface as a PNG by writing a temporary sibling and renaming it over the target, with
 * each step after the first made relative to one open folder descriptor.
 */
#include "platform/render/internal/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace flail::internal {

bool writePngNoFollow(SDL_Surface* picture, const std::string& file, std::string& why) {
    std::filesystem::path path(file);
    std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    std::string name = path.filename().string();
    // Holding the folder open keeps the later steps in this same directory even if its path is
    // renamed meanwhile.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "its folder is a link or no folder" : std::strerror(errno);
        return false;
    }
    struct stat info;
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        ::close(dir);
        why = "it is a link";
        return false;
    }
    // For "map.png" this is ".map.png.part"; being in the same folder, the rename never crosses
    // file systems.
    std::string part = "." + name + ".part";
    ::unlinkat(dir, part.c_str(), 0);  // left by a write that failed half-way
    int out = ::openat(dir, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    FILE* stream = out >= 0 ? ::fdopen(out, "wb") : nullptr;
    SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    bool ok = rw && IMG_SavePNG_RW(picture, rw, 1) == 0;  // closes the file
    // Without a stream wrapper nothing has closed the descriptor; fclose also closes out, so only
    // one of the two may run.
    if (!rw) {
        why = out < 0 ? std::strerror(errno) : "cannot open it for writing";
        if (stream) std::fclose(stream);
        else if (out >= 0) ::close(out);
    } else if (!ok) {
        why = SDL_GetError();
    }
    // The rename replaces an existing file in one step, so a failed save leaves the old picture
    // intact.
    if (ok && ::renameat(dir, part.c_str(), dir, name.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlinkat(dir, part.c_str(), 0);
    ::close(dir);
    return ok;
}

}  // namespace flail::internal
