#pragma once
// One game process at a time saves in a folder: two would each write what
// they hold in memory, and whoever saved last would undo the other's coins
// and purchases. The lock is an advisory lock on a file in the folder, let go
// by the system when the process ends, however it ends.
#include <string>

namespace flail {

class SaveFolderLock {
public:
    enum class State {
        Held,         // this process has the folder
        Busy,         // another process has it
        Unavailable,  // no lock can be taken (a read-only folder, not a folder): saves will tell
    };
    static constexpr char kFileName[] = "flail.lock";

    explicit SaveFolderLock(const std::string& dir);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }  // why it is Unavailable

private:
    int file_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace flail
