#pragma once
// The persistent settings store: ints, floats and strings under case-sensitive
// keys. Writes stay in memory until Save(); a save never leaves a half-written
// file behind, and a damaged file is kept aside instead of being thrown away.
//
// File format (pretty-printed JSON, keys sorted so diffs stay small):
//   {
//     "floats": { "GAMESPEED": 5.0 },
//     "ints": { "COIN": 300 },
//     "strings": { "MODE_CONTINUE": "Classic" },
//     "version": 1
//   }
// Floats are written with a decimal point even when whole, in the shortest
// form that reads back to the same 32-bit float; NaN and infinities, which
// JSON cannot hold, are written as the strings "nan", "inf" and "-inf".
//
// Next to settings.json live settings.json.bak (the file as it was before the
// last save) and, after damage, settings.json.corrupt-<n> (never overwritten).
//
// Loading: a missing file with no backup is a fresh install. A file that does
// not parse or is not shaped as above (or has another version), is not a plain
// file (a FIFO, a device) or is larger than 4 MB is moved aside unread and the
// backup is loaded instead, or nothing when the backup is bad too.
// A single bad entry in a good file (an int that is not a 32-bit integer, a
// string that is not a string, a key in two sections) is skipped with a
// warning and a copy of the file is kept aside (once: not again at the next
// start when an identical copy is there), so the entry is never lost. The
// entry is taken from the backup when the backup holds it whole, and such a
// file never replaces the backup.
//
// Each save writes settings.json.tmp-<pid> first; removeLeftoverTemporaries
// clears those of processes that are gone.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace flail {

// The file operations a save and a load go through, so tests can fail any of
// them. Failures return false (or -1) with errno set.
class SettingsFileSystem {
public:
    enum class ReadResult { Ok, Missing, Failed };

    virtual ~SettingsFileSystem() = default;
    virtual ReadResult readFile(const std::string& path, std::string& contents) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual int createFile(const std::string& path) = 0;  // truncates; -1 on failure
    virtual bool writeAll(int file, std::string_view data) = 0;
    virtual bool syncFile(int file) = 0;
    virtual bool closeFile(int file) = 0;
    virtual bool syncDir(const std::string& dir) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
    virtual bool link(const std::string& from, const std::string& to) = 0;    // hard link
    virtual bool remove(const std::string& path) = 0;  // true when already gone

    // The real POSIX file system, shared by every store.
    static SettingsFileSystem& posix();
};

class SettingsStore {
public:
    // In memory only: Save() keeps nothing and returns true.
    SettingsStore() = default;
    // Backed by `path`, loaded at once. `files` must outlive the store.
    explicit SettingsStore(std::string path, SettingsFileSystem& files = SettingsFileSystem::posix());

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    std::vector<std::string> keys() const;  // sorted
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the values to disk; false (logged) when the file could not be
    // replaced, in which case the old file and the values in memory are kept
    // and the next Save() tries again.
    bool Save();
    // Why the last failed save failed ("No space left on device"); "" after a good one.
    const std::string& saveError() const { return saveError_; }

    // Values not on disk yet: set since the last save, or restored from the backup at load.
    bool unsaved() const { return dirty_; }
    const std::string& path() const { return path_; }
    bool persistent() const { return !path_.empty(); }
    // Opened on a folder that had no settings yet (no file, no backup): a first run.
    bool startedNew() const { return startedNew_; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    void load();
    bool loadFrom(const std::string& file, bool& damaged, std::map<std::string, Value>& into,
                  std::vector<std::string>* skipped = nullptr);
    void takeFromBackup(const std::vector<std::string>& keys);
    // `contents`, when given, is what the file holds: a copy already kept is not kept again.
    void keepAside(const std::string& file, bool move, const std::string* contents = nullptr);
    bool writeFile(const std::string& file, std::string_view data);
    bool copyFile(const std::string& from, const std::string& to);
    bool replaceBackup();
    std::string serialize() const;
    void failed(const std::string& what);

    std::string path_;
    std::string saveError_;
    SettingsFileSystem* files_ = nullptr;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // The file at path_ was read and is worth backing up before it is replaced.
    bool fileIsGood_ = false;
    // The file at path_ is damaged but could not be moved aside yet.
    bool damagedInPlace_ = false;
    bool startedNew_ = false;
};

// The process-wide store, as game code reaches it. Until open() it lives in
// memory only, which is what tests want.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int def = 0) { return store().GetInt(key, def); }
    static float GetFloat(const std::string& key, float def = 0.f) { return store().GetFloat(key, def); }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return store().GetString(key, def);
    }
    static void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return store().HasKey(key); }
    static void DeleteKey(const std::string& key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
    // A save that fails is told to the player once, on screen ("Progress
    // cannot be saved: ..."), until one works again.
    static bool Save();

    // Points the process-wide store at `path` and loads it; unsaved values of
    // the previous store are dropped.
    static SettingsStore& open(const std::string& path);
    // Back to an empty in-memory store (tests).
    static void reset();
    static SettingsStore& store();
};

// The folder the game saves in when no --save-dir is given: SDL's pref path,
// else $HOME/.local/share/flail, else the current folder. Created if needed;
// no trailing slash.
std::string defaultSaveDir();
// The settings file inside a save folder.
std::string settingsFileIn(const std::string& dir);
// Removes from `dir` the temporary files of saves (any store's:
// settings.json.tmp-<pid>, leaderboards.json.tmp-<pid>) whose process is
// gone; returns how many. Call it holding the save folder (SaveFolderLock).
int removeLeftoverTemporaries(const std::string& dir);

}  // namespace flail
