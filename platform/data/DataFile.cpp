#include "platform/data/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace flail {

FileRead readDataFile(const std::filesystem::path& file, size_t maxBytes, std::string& contents) {
    contents.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    auto finish = [&](FileRead result) {
        int error = errno;
        ::close(handle);
        errno = error;
        if (result != FileRead::Ok) contents.clear();
        return result;
    };
    struct stat info;
    if (::fstat(handle, &info) != 0) return finish(FileRead::Failed);
    if (!S_ISREG(info.st_mode)) return finish(FileRead::NotAFile);
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return finish(FileRead::TooBig);
    // The size may change while reading (or lie, in /proc): read at most one byte more than allowed.
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(handle, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) return finish(FileRead::Failed);
        if (got == 0) break;
        contents.append(buffer, static_cast<size_t>(got));
        if (contents.size() > maxBytes) return finish(FileRead::TooBig);
    }
    return finish(FileRead::Ok);
}

std::string describe(FileRead result) {
    switch (result) {
        case FileRead::Ok: return "read";
        case FileRead::Missing: return "no such file";
        case FileRead::NotAFile: return "not a regular file";
        case FileRead::TooBig: return "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
        case FileRead::Failed: return std::string("cannot read: ") + std::strerror(errno);
    }
    return "cannot read";
}

namespace {
// The deepest nesting of lists and objects, outside strings; stops counting
// past `limit`.
int nestingOf(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

nlohmann::json parseData(std::string_view text, std::string& error) {
    // Deep nesting costs memory and stack in everything that walks the value.
    if (nestingOf(text, kMaxJsonNesting) > kMaxJsonNesting) {
        error = "nested more than " + std::to_string(kMaxJsonNesting) + " levels deep";
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) error = "malformed JSON";
    return j;
}

}  // namespace flail
