// The settings store's file: whatever it holds, loading keeps what it can,
// and what was loaded saves and loads back unchanged. The files live in
// memory, so that no fsync slows the search down.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"

using namespace flail;

namespace {
// Keeps whole files as strings by path. An open handle is just a number mapped to its path, so
// writes go to whatever that path holds.
class MemoryFiles final : public SettingsFileSystem {
public:
    std::map<std::string, std::string> files;

    ReadResult readFile(const std::string& path, std::string& contents) override {
        auto it = files.find(path);
        if (it == files.end()) return ReadResult::Missing;
        contents = it->second;
        return ReadResult::Ok;
    }
    bool exists(const std::string& path) override { return files.count(path) > 0; }
    int createFile(const std::string& path) override {
        open_[next_] = path;
        // Creating over an existing path empties it, and handles count up from 3 without reuse.
        files[path].clear();
        return next_++;
    }
    bool writeAll(int file, std::string_view data) override {
        // An unknown or closed handle makes at() throw, so a store writing after close does not go
        // unnoticed.
        files[open_.at(file)].append(data);
        return true;
    }
    bool syncFile(int) override { return true; }
    bool closeFile(int file) override { return open_.erase(file) > 0; }
    bool syncDir(const std::string&) override { return true; }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return (errno = ENOENT, false);
        files[to] = it->second;
        // Renaming a path to itself must not erase it; otherwise the target is replaced and the
        // source goes.
        if (from != to) files.erase(from);
        return true;
    }
    bool link(const std::string& from, const std::string& to) override {
        // Unlike rename, a link does not replace an existing target.
        if (!files.count(from) || files.count(to)) return (errno = EEXIST, false);
        files[to] = files[from];
        return true;
    }
    bool remove(const std::string& path) override {
        files.erase(path);
        return true;
    }

private:
    std::map<int, std::string> open_;
    int next_ = 3;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEchoLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFiles files;
    const std::string file = "save/settings.json";
    files.files[file] = std::string(reinterpret_cast<const char*>(data), size);

    SettingsStore first(file, files);
    first.SetInt("__fuzz", 1);  // makes the store save
    if (!first.Save()) __builtin_trap();
    SettingsStore second(file, files);
    // Proves that the second store really read the file the first one wrote.
    if (second.GetInt("__fuzz") != 1) __builtin_trap();
    // Every key of the saved file reads back the same (NaN aside).
    for (const std::string& key : first.keys()) {
        // Every key goes through all three getters whatever its type, with the same fallback on
        // both sides, so a type lost in saving shows up as a difference.
        if (first.GetInt(key, -7) != second.GetInt(key, -7)) __builtin_trap();
        if (first.GetString(key, "\x01") != second.GetString(key, "\x01")) __builtin_trap();
        float a = first.GetFloat(key, -7.f), b = second.GetFloat(key, -7.f);
        // NaN differs even from itself, so two NaNs have to be accepted explicitly.
        if (a != b && !(std::isnan(a) && std::isnan(b))) __builtin_trap();
    }
    // The loop visits the first store's keys only; this catches extra ones in the second.
    if (second.keys() != first.keys()) __builtin_trap();
    return 0;
}
