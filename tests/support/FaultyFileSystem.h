#pragma once
// A settings file system that fails or "crashes" in chosen calls, as a full
// disk, a read-only folder or a power cut would: for tests of crash-safe saves.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/SettingsStore.h"

namespace flail::test {

struct SimulatedCrash {};

// Passes every call on to the real file system, except the calls it was told
// to fail (as a full disk or a read-only folder would) or to crash in (the
// call never returns; files are left as they are at that moment).
class FaultyFileSystem : public SettingsFileSystem {
public:
    // Fails the nth call of `op` ("any" counts every call).
    void fail(const std::string& op, int nth, int error = EIO) { failures_[{op, nth}] = error; }
    void crash(const std::string& op, int nth) { crashes_.insert({op, nth}); }
    void clearFaults() {
        failures_.clear();
        crashes_.clear();
    }
    void resetCounts() {
        counts_.clear();
        trace.clear();
    }
    int calls() const { return counts_.count("any") ? counts_.at("any") : 0; }
    std::vector<std::string> trace;  // "rename settings.json.tmp", one per call

    ~FaultyFileSystem() override { closeAll(); }

    ReadResult readFile(const std::string& path, std::string& contents) override {
        if (step("read", path)) return ReadResult::Failed;
        return real_.readFile(path, contents);
    }
    bool exists(const std::string& path) override { return !step("exists", path) && real_.exists(path); }
    int createFile(const std::string& path) override {
        if (step("create", path)) return -1;
        int file = real_.createFile(path);
        if (file >= 0) open_.insert(file);
        return file;
    }
    bool writeAll(int file, std::string_view data) override {
        // Failing or crashing here leaves a half-written file.
        bool failing = step("write", "", [&] { real_.writeAll(file, data.substr(0, data.size() / 2)); });
        if (failing) real_.writeAll(file, data.substr(0, data.size() / 2));
        return !failing && real_.writeAll(file, data);
    }
    bool syncFile(int file) override { return !step("syncFile") && real_.syncFile(file); }
    bool closeFile(int file) override {
        bool failing = step("close");
        open_.erase(file);
        int error = errno;
        bool closed = real_.closeFile(file);
        errno = error;
        return !failing && closed;
    }
    bool syncDir(const std::string& dir) override { return !step("syncDir", dir) && real_.syncDir(dir); }
    bool rename(const std::string& from, const std::string& to) override {
        return !step("rename", from) && real_.rename(from, to);
    }
    bool link(const std::string& from, const std::string& to) override {
        return !step("link", to) && real_.link(from, to);
    }
    bool remove(const std::string& path) override { return !step("remove", path) && real_.remove(path); }

private:
    // Counts the call; true when it is to fail (errno set). Throws on a crash.
    template <class BeforeCrash = void (*)()>
    bool step(const std::string& op, const std::string& path = "", BeforeCrash beforeCrash = [] {}) {
        int nth = ++counts_[op];
        int nthAny = ++counts_["any"];
        trace.push_back(op + " " + std::filesystem::path(path).filename().string());
        if (crashes_.count({op, nth}) || crashes_.count({"any", nthAny})) {
            beforeCrash();
            closeAll();  // a dead process holds no files
            throw SimulatedCrash{};
        }
        for (auto key : {std::pair(op, nth), std::pair(std::string("any"), nthAny)}) {
            if (auto found = failures_.find(key); found != failures_.end()) {
                errno = found->second;
                return true;
            }
        }
        return false;
    }
    void closeAll() {
        for (int file : open_) ::close(file);
        open_.clear();
    }

    SettingsFileSystem& real_ = SettingsFileSystem::posix();
    std::map<std::pair<std::string, int>, int> failures_;
    std::set<std::pair<std::string, int>> crashes_;
    std::map<std::string, int> counts_;
    std::set<int> open_;
};

}  // namespace flail::test
