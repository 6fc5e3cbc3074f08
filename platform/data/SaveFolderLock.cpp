/*
 * Opens a lock file in the save folder, asks the system for an exclusive lock without waiting, and
 * keeps the descriptor open for as long as the lock is held.
 */
#include "platform/data/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace flail {

SaveFolderLock::SaveFolderLock(const std::string& dir) {
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    file_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file_ < 0) {
        error_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int locked;
    do {
        // An interrupting signal says nothing about the lock, so the request is repeated.
        locked = ::flock(file_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::Busy;
    } else {
        error_ = "cannot lock " + path + ": " + std::strerror(errno);
    }
    ::close(file_);
    // Keeps the destructor from closing this number again, when it may already belong to another
    // file.
    file_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (file_ >= 0) ::close(file_);  // closing lets go of the lock
}

}  // namespace flail
