#include "platform/data/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/DataFile.h"
#include "platform/device/Toast.h"

namespace flail {
namespace {
using nlohmann::json;

static_assert(sizeof(int) == 4, "settings ints are 32-bit");
constexpr int kFormatVersion = 1;
// Far more than every key of the game; a bigger file is damage (or a trap) and is set aside unread.
constexpr size_t kMaxSettingsBytes = 4u << 20;

std::string reason() { return std::strerror(errno); }

class PosixFileSystem final : public SettingsFileSystem {
public:
    ReadResult readFile(const std::string& path, std::string& contents) override {
        switch (readDataFile(path, kMaxSettingsBytes, contents)) {
            case FileRead::Ok: return ReadResult::Ok;
            case FileRead::Missing: return ReadResult::Missing;
            case FileRead::NotAFile: errno = EINVAL; return ReadResult::Failed;
            case FileRead::TooBig: errno = EFBIG; return ReadResult::Failed;
            case FileRead::Failed: return ReadResult::Failed;
        }
        return ReadResult::Failed;
    }
    bool exists(const std::string& path) override {
        struct stat info;
        return ::lstat(path.c_str(), &info) == 0;
    }
    int createFile(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    bool writeAll(int file, std::string_view data) override {
        while (!data.empty()) {
            ssize_t put = ::write(file, data.data(), data.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return false;
            data.remove_prefix(static_cast<size_t>(put));
        }
        return true;
    }
    bool syncFile(int file) override { return ::fsync(file) == 0; }
    bool closeFile(int file) override { return ::close(file) == 0; }
    bool syncDir(const std::string& dir) override {
        int file = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (file < 0) return false;
        bool synced = ::fsync(file) == 0;
        // Some file systems cannot sync a folder at all; that is not a failed save.
        if (!synced && (errno == EINVAL || errno == ENOTSUP)) synced = true;
        int error = errno;
        ::close(file);
#ifdef __EMSCRIPTEN__
        // A browser holds the save folder in memory: this copies it to the
        // page's lasting storage (web/pre.js), in the background.
        if (synced) EM_ASM(if (Module.syncSaves) Module.syncSaves(););
#endif
        errno = error;
        return synced;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool link(const std::string& from, const std::string& to) override {
        return ::link(from.c_str(), to.c_str()) == 0;
    }
    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }
};

constexpr char kTempMark[] = ".tmp-";

std::string temporaryOf(const std::string& file, pid_t process) { return file + kTempMark + std::to_string(process); }

// The process a store's temporary file belongs to ("settings.json.tmp-812"), or 0.
pid_t ownerOfTemporary(const std::string& name) {
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark < 5 || name.compare(mark - 5, 5, ".json") != 0) return 0;
    const char* digits = name.c_str() + mark + sizeof kTempMark - 1;
    pid_t process = 0;
    auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), process);
    return error == std::errc() && *end == '\0' && process > 0 ? process : 0;
}

bool processIsGone(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

std::string folderOf(const std::string& file) {
    std::string dir = std::filesystem::path(file).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Shortest text that reads back to the same float, so the file shows 0.1 and
// not 0.10000000149011612. Written as a double, so whole values keep their ".0".
json floatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    std::from_chars(text, end, shortest);
    // Decimal -> double -> float could round twice; then keep the exact value.
    if (static_cast<float>(shortest) != value) shortest = value;
    return shortest;
}

std::optional<float> floatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::nanf("");
        if (text == "inf") return HUGE_VALF;
        if (text == "-inf") return -HUGE_VALF;
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // FLT_MAX plus half an ulp: anything from here on would not fit a float.
    static const double kLimit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!(std::fabs(number) < kLimit)) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int32_t> intFromJson(const json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
    }
    return std::nullopt;
}
}  // namespace

SettingsFileSystem& SettingsFileSystem::posix() {
    static PosixFileSystem files;
    return files;
}

SettingsStore::SettingsStore(std::string path, SettingsFileSystem& files)
    : path_(std::move(path)), files_(&files) {
    load();
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return def;
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return def;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = static_cast<int32_t>(value);
    dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

// --- loading ---------------------------------------------------------------

void SettingsStore::load() {
    const std::string backup = path_ + ".bak";
    bool fileDamaged = false;
    std::vector<std::string> skipped;
    if (loadFrom(path_, fileDamaged, values_, &skipped)) {
        // A file with a skipped entry never becomes the backup: the backup may
        // hold that entry whole, and the file itself is kept aside already.
        fileIsGood_ = skipped.empty();
        if (!skipped.empty()) takeFromBackup(skipped);
        return;
    }
    if (fileDamaged) keepAside(path_, true);

    bool backupDamaged = false;
    if (loadFrom(backup, backupDamaged, values_)) {
        Log::Warning("settings: restored " + path_ + " from its backup");
        dirty_ = true;  // the next save writes the main file again
        return;
    }
    if (backupDamaged) keepAside(backup, true);
    if (fileDamaged || backupDamaged)
        Log::Warning("settings: no good copy of " + path_ + ", starting with empty settings");
    else {
        Log::Info("settings: no " + path_ + " yet, starting with empty settings");
        startedNew_ = true;
    }
}

// Entries skipped in the main file come back from the backup when it holds them whole.
void SettingsStore::takeFromBackup(const std::vector<std::string>& keys) {
    std::map<std::string, Value> backup;
    bool damaged = false;
    if (!loadFrom(path_ + ".bak", damaged, backup)) return;
    for (const std::string& key : keys) {
        auto found = backup.find(key);
        if (found == backup.end() || values_.count(key)) continue;
        values_.emplace(key, found->second);
        dirty_ = true;
        Log::Warning("settings: took \"" + key + "\" from the backup of " + path_);
    }
}

// Loads `file` into `into`; false when it is missing (damaged = false) or
// cannot be used (damaged = true), leaving `into` as it was. The keys of bad
// entries, skipped, go to `skipped`.
bool SettingsStore::loadFrom(const std::string& file, bool& damaged, std::map<std::string, Value>& into,
                             std::vector<std::string>* skipped) {
    damaged = false;
    std::string text;
    switch (files_->readFile(file, text)) {
        case SettingsFileSystem::ReadResult::Missing: return false;
        case SettingsFileSystem::ReadResult::Failed:
            Log::Warning("settings: cannot read " + file + ": " + reason());
            damaged = true;
            return false;
        case SettingsFileSystem::ReadResult::Ok: break;
    }

    std::string parseError;
    json root = parseData(text, parseError);
    auto versionOk = [&] {
        auto version = root.find("version");
        return version != root.end() && version->is_number_integer() && *version == kFormatVersion;
    };
    const char* problem = nullptr;
    if (root.is_discarded())
        problem = parseError == "malformed JSON" ? "not valid JSON" : parseError.c_str();
    else if (!root.is_object())
        problem = "not a JSON object";
    else if (!versionOk())
        problem = "missing or unknown version";
    for (const char* section : {"ints", "floats", "strings"})
        if (!problem && root.contains(section) && !root[section].is_object()) problem = "a section is not an object";
    if (problem) {
        Log::Warning("settings: " + file + " is damaged (" + problem + ")");
        damaged = true;
        return false;
    }

    std::map<std::string, Value> loaded;
    bool anySkipped = false;
    auto take = [&](const char* section, auto parse) {
        auto entries = root.find(section);
        if (entries == root.end()) return;
        for (auto& [key, value] : entries->items()) {
            auto parsed = parse(value);
            if (!parsed || loaded.count(key)) {
                Log::Warning("settings: skipped bad entry \"" + key + "\" in " + section + " of " + file);
                anySkipped = true;
                if (skipped) skipped->push_back(key);
                continue;
            }
            loaded.emplace(key, Value(*parsed));
        }
    };
    take("ints", intFromJson);
    take("floats", floatFromJson);
    take("strings", [](const json& value) {
        return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
    });
    // The skipped entries would vanish with the next save; keep the file as it was.
    if (anySkipped) keepAside(file, false, &text);
    into = std::move(loaded);
    return true;
}

// Keeps a damaged file under a name not taken yet: moved away, or copied when
// it is still in use.
void SettingsStore::keepAside(const std::string& file, bool move, const std::string* contents) {
    std::string target;
    for (int n = 1; n < 10000 && target.empty(); ++n) {
        std::string name = file + ".corrupt-" + std::to_string(n);
        if (!files_->exists(name)) {
            target = name;
        } else if (std::string kept; contents && files_->readFile(name, kept) == SettingsFileSystem::ReadResult::Ok &&
                                     kept == *contents) {
            return;  // kept at an earlier start already
        }
    }
    bool kept = false;
    if (target.empty())
        errno = EEXIST;
    else if (move)
        kept = files_->rename(file, target);
    else
        kept = files_->link(file, target) || copyFile(file, target);
    if (kept)
        Log::Warning("settings: kept a copy of the damaged file as " + target);
    else
        Log::Warning("settings: could not keep " + file + " aside: " + reason());
    if (move && file == path_) damagedInPlace_ = !kept;
}

// --- saving ----------------------------------------------------------------

std::string SettingsStore::serialize() const {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : values_) {
        if (auto* number = std::get_if<int32_t>(&value)) ints[key] = *number;
        if (auto* number = std::get_if<float>(&value)) floats[key] = floatToJson(*number);
        if (auto* text = std::get_if<std::string>(&value)) strings[key] = *text;
    }
    json root = {{"version", kFormatVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Bytes that are not UTF-8 cannot go into JSON; they are replaced rather than failing the save.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Creates `file` with `data`, on disk when this returns true. On failure the
// caller removes what was left.
bool SettingsStore::writeFile(const std::string& file, std::string_view data) {
    int handle = files_->createFile(file);
    if (handle < 0) {
        failed("cannot create " + file);
        return false;
    }
    const char* step = nullptr;
    if (!files_->writeAll(handle, data))
        step = "write";
    else if (!files_->syncFile(handle))
        step = "flush to disk";
    if (step) {
        failed("cannot " + std::string(step) + " " + file);
        files_->closeFile(handle);
        return false;
    }
    if (!files_->closeFile(handle)) {
        failed("cannot close " + file);
        return false;
    }
    return true;
}

bool SettingsStore::copyFile(const std::string& from, const std::string& to) {
    std::string contents;
    if (files_->readFile(from, contents) != SettingsFileSystem::ReadResult::Ok) {
        failed("cannot read " + from + " to copy it");
        return false;
    }
    if (writeFile(to, contents)) return true;
    files_->remove(to);
    return false;
}

// settings.json.bak becomes the current file, replaced in one step so that a
// backup exists at every moment.
bool SettingsStore::replaceBackup() {
    if (!files_->exists(path_)) return true;
    const std::string backup = path_ + ".bak";
    const std::string fresh = backup + ".new";
    if (!files_->remove(fresh)) {
        failed("cannot remove the leftover " + fresh);
        return false;
    }
    // A hard link costs nothing; file systems without them get a copy.
    if (!files_->link(path_, fresh)) {
        Log::Debug("settings: cannot link " + fresh + " (" + reason() + "), copying instead");
        if (!copyFile(path_, fresh)) return false;
    }
    if (!files_->rename(fresh, backup)) {
        failed("cannot rename " + fresh + " to " + backup);
        files_->remove(fresh);
        return false;
    }
    // When the backup already was a link to the current file (a crash after
    // the last backup), rename did nothing and the link is still there.
    if (!files_->remove(fresh)) Log::Debug("settings: cannot remove " + fresh + ": " + reason());
    return true;
}

// Logs a failed step of a save; the first of a save is the reason it failed.
void SettingsStore::failed(const std::string& what) {
    std::string why = reason();
    if (saveError_.empty()) saveError_ = why;
    Log::Error("settings: " + what + ": " + why);
}

bool SettingsStore::Save() {
    if (!persistent() || !dirty_) return true;
    saveError_.clear();
    if (damagedInPlace_) {
        keepAside(path_, true);
        if (damagedInPlace_) {
            saveError_ = "the damaged settings file cannot be moved aside";
            Log::Error("settings: not saving over the damaged " + path_ + " that could not be kept aside");
            return false;
        }
    }
    // Named for this process: runs saving side by side never share a
    // temporary file, and one process saves one at a time, so a save it left
    // half done is simply overwritten.
    const std::string temp = temporaryOf(path_, ::getpid());
    // The one fixed name earlier builds used, left by a crash.
    const std::string oldTemp = path_ + ".tmp";
    if (files_->exists(oldTemp) && !files_->remove(oldTemp))
        Log::Debug("settings: cannot remove the leftover " + oldTemp + ": " + reason());
    auto fail = [&] {
        if (!files_->remove(temp)) Log::Error("settings: cannot remove " + temp + ": " + reason());
        return false;
    };
    if (!writeFile(temp, serialize())) return fail();
    if (fileIsGood_ && !replaceBackup()) return fail();
    if (!files_->rename(temp, path_)) {
        failed("cannot rename " + temp + " to " + path_);
        return fail();
    }
    fileIsGood_ = true;
    if (!files_->syncDir(folderOf(path_))) {
        // The new file is in place but may not survive a power cut; the next save tries again.
        failed("cannot flush the folder of " + path_);
        return false;
    }
    dirty_ = false;
    return true;
}

// --- the process-wide store -------------------------------------------------

namespace {
bool g_toldSaveFailure = false;
}

SettingsStore& PlayerPrefs::store() {
    static SettingsStore processStore;
    return processStore;
}

SettingsStore& PlayerPrefs::open(const std::string& path) {
    store() = SettingsStore(path);
    g_toldSaveFailure = false;
    return store();
}

bool PlayerPrefs::Save() {
    bool saved = store().Save();
    if (!saved && !g_toldSaveFailure) Toast::show("Progress cannot be saved: " + store().saveError());
    g_toldSaveFailure = !saved;
    return saved;
}

void PlayerPrefs::reset() {
    store() = SettingsStore();
    g_toldSaveFailure = false;
}

std::string defaultSaveDir() {
    if (char* pref = SDL_GetPrefPath("FlailStudio", "Flail")) {
        std::string dir = pref;
        SDL_free(pref);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    Log::Warning(std::string("settings: no pref path from SDL: ") + SDL_GetError());
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::filesystem::path dir = std::filesystem::path(home) / ".local" / "share" / "flail";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (!error) return dir.string();
    }
    Log::Warning("settings: saving in the current folder");
    return ".";
}

std::string settingsFileIn(const std::string& dir) { return (std::filesystem::path(dir) / "settings.json").string(); }

int removeLeftoverTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(dir, error); !error && it != std::filesystem::end(it);
         it.increment(error)) {
        pid_t owner = ownerOfTemporary(it->path().filename().string());
        if (owner == 0 || owner == ::getpid() || !processIsGone(owner)) continue;
        std::error_code ignored;
        if (std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    if (removed > 0) Log::Info("settings: removed " + std::to_string(removed) + " temporary files of ended runs");
    return removed;
}

}  // namespace flail
