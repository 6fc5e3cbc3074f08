/*
 * Answers the game's questions to the device from three places: overrides held in file-level
 * variables, the "device" section of the project settings, and the system itself. An override wins
 * over the setting or the clock until it is cleared, and resetDevice drops all of them together
 * with the two hooks. Addresses pass isSafeURL before they are opened or looked up, and folder
 * names pass two containment checks before anything is created. Web requests are answered from a
 * table in the settings, inside the call itself.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/internal/EngineState.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Toast.h"

namespace flail {
namespace fs = std::filesystem;
namespace {

struct Date {
    int day, month;
};
std::optional<Date> g_fixedDate;
fs::path g_saveFolder;
std::optional<bool> g_reachable;

Date today() {
    if (g_fixedDate) return *g_fixedDate;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so December arrives as 11 and leaves as 12.
    return {local.tm_mday, local.tm_mon + 1};
}

const nlohmann::json& deviceSettings() {
    // Static because the function returns a reference: callers may search the result even when the
    // section is absent or is not an object.
    static const nlohmann::json none = nlohmann::json::object();
    const auto& raw = ProjectSettings::get().raw;
    auto it = raw.find("device");
    return it != raw.end() && it->is_object() ? *it : none;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The characters an address may hold as it stands (RFC 3986), '%' aside.
bool isURLChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// host[:port], a plain name or IPv4 address; no "user@" part, which would let
// a link show one site and open another.
bool isPlainAuthority(std::string_view authority) {
    // Without a colon the position is npos, and substr then takes the whole text as the host.
    size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Only a real-time run with a window hands links to the system; tests and
// headless runs must never start a browser.
bool interactiveRun() {
    // Engine::exists() has to come before Engine::current(), which is reached only when there is
    // an engine to ask.
    return !Application::options().headless && Engine::exists() &&
           Engine::current().options().clock == ClockKind::Real;
}

bool isContained(const fs::path& p) {
    // Joining a base with an absolute path discards the base, so such paths must be stopped before
    // the join. Any ".." is refused too, even in "a/../b", which would end up inside.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// --- date --------------------------------------------------------------------------

int Device::dayOfMonth() { return today().day; }
int Device::month() { return today().month; }
void Device::setDate(int dayOfMonth, int month) { g_fixedDate = Date{dayOfMonth, month}; }
void Device::clearDate() { g_fixedDate.reset(); }

// --- vibration ------------------------------------------------------------------------

void Device::vibrate() {
    Log::Info("device: vibrate");
    // The hook is optional; without a listener the log line is all that happens.
    if (onVibrate) onVibrate(kVibrateSeconds);
}

// --- web links ---------------------------------------------------------------------------

bool Device::isSafeURL(std::string_view url) {
    if (url.empty() || url.size() > kMaxURLLength) return false;
    for (size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (c == '%') {
            // An escape needs two hex digits after the percent sign. In "a%20b" the check at index
            // 1 reads '2' and '0', moves i to 3, and the loop goes on with 'b' at 4; "a%2" fails
            // because index 3 is past the end.
            if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])) return false;
            i += 2;
        } else if (!isURLChar(c)) {
            return false;  // control characters, spaces, quotes, backslashes, non-ASCII
        }
    }
    // A market link has no host to check; it only needs something after the scheme.
    if (startsWithNoCase(url, "market://")) return url.size() > std::string_view("market://").size();
    // The length of the matched scheme, with 0 standing for no match, so any other scheme is
    // refused on the next line.
    size_t rest = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0) return false;
    std::string_view afterScheme = url.substr(rest);
    return isPlainAuthority(afterScheme.substr(0, afterScheme.find_first_of("/?#")));
}

// The result says whether the address was accepted, not whether something opened: when SDL fails,
// a warning is logged and the call still returns true.
bool Device::openURL(std::string_view url) {
    if (!isSafeURL(url)) {
        Log::Warning("device: refused to open an unsafe address (" + std::to_string(url.size()) + " characters)");
        return false;
    }
    // SDL wants a null-terminated string, which a string_view does not promise.
    std::string address(url);
    if (urlOpener) {
        urlOpener(address);
    } else if (interactiveRun()) {
        if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("device: cannot open " + address + ": " + SDL_GetError());
    } else {
        Log::Info("device: open " + address);
    }
    return true;
}

std::string Device::applicationId() {
    const auto& s = deviceSettings();
    auto it = s.find("applicationId");
    // A missing, non-string or empty setting falls through to the built-in id.
    if (it != s.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    return "com.flailstudio.flail";
}

void Device::quit(int exitCode) {
    if (!Engine::exists()) {
        Log::Warning("device: quit without a running engine");
        return;
    }
    Engine::current().quit(exitCode);
}

// --- network -------------------------------------------------------------------------------

bool Device::networkReachable() {
    // The override is an optional, so a forced false is told apart from no override at all.
    if (g_reachable) return *g_reachable;
    const auto& s = deviceSettings();
    auto it = s.find("network");
    return it == s.end() || *it != "unreachable";  // the project check refuses other values
}

void Device::setNetworkReachable(std::optional<bool> reachable) { g_reachable = reachable; }

// The callback runs before this returns, once per call, so the caller must be ready for the answer
// while still inside its own code. Status stays 0 for a bad address and when offline, as neither
// gets as far as the page table.
void Device::webGet(std::string_view url, const std::function<void(const WebResponse&)>& done) {
    WebResponse r;
    // Market links pass isSafeURL because they can be opened, but there is no page to fetch behind
    // them.
    if (!isSafeURL(url) || startsWithNoCase(url, "market:")) {
        r.error = "bad address";
    } else if (!networkReachable()) {
        r.error = "offline";
    } else {
        const auto& s = deviceSettings();
        auto pages = s.find("webPages");
        const nlohmann::json* page = nullptr;
        if (pages != s.end() && pages->is_object())
            if (auto p = pages->find(std::string(url)); p != pages->end() && p->is_string()) page = &*p;
        if (page) {
            r.ok = true;
            r.status = 200;
            r.body = page->get<std::string>();
        } else {
            r.status = 404;
            r.error = "not found";
        }
    }
    if (done) done(r);
}

// --- files -----------------------------------------------------------------------------------

fs::path Device::saveFolder() {
    // The first source that applies wins: the override, the folder of the settings file if there
    // is one on disk, the saveDir option, then the default.
    if (!g_saveFolder.empty()) return g_saveFolder;
    const SettingsStore& store = PlayerPrefs::store();
    if (store.persistent()) return fs::path(store.path()).parent_path();
    if (!Application::options().saveDir.empty()) return Application::options().saveDir;
    return defaultSaveDir();
}

void Device::setSaveFolder(fs::path folder) { g_saveFolder = std::move(folder); }

void internal::resetDevice() {
    g_fixedDate.reset();
    g_saveFolder.clear();
    g_reachable.reset();
    Device::onVibrate = nullptr;
    Device::urlOpener = nullptr;
}

bool Device::createDirectory(std::string_view relative) {
    fs::path rel{std::string(relative)};
    if (!isContained(rel)) {
        Log::Warning("device: refused to create \"" + std::string(relative) + "\" outside the save folder");
        return false;
    }
    std::error_code baseError, targetError, error;
    // weakly_canonical resolves links in the part of a path that exists and keeps the rest, so the
    // target may be checked before it is created. Both paths need this treatment, or a link above
    // the save folder would make them differ.
    fs::path base = fs::weakly_canonical(saveFolder(), baseError);
    fs::path target = fs::weakly_canonical(base / rel, targetError);
    // A link inside the save folder must not lead out of it either.
    bool inside = std::mismatch(base.begin(), base.end(), target.begin(), target.end()).first == base.end();
    // The paths are compared part by part, not as text. With base /save, the target /save/a
    // matches to the end of base and is inside, while /save2/a differs at its first folder name
    // and is refused.
    if (baseError || targetError || !inside) {
        Log::Warning("device: refused to create \"" + std::string(relative) + "\" outside the save folder");
        return false;
    }
    fs::create_directories(target, error);
    if (error) Log::Warning("device: cannot create " + target.string() + ": " + error.message());
    // create_directories returns false for a folder that was already there, so the disk is asked
    // instead.
    return fs::is_directory(target, error);
}

// --- notices -----------------------------------------------------------------------------------

// Shown by the window's notice layer; the log keeps it for headless runs.
void Device::showToast(std::string_view text) {
    Log::Info("toast: " + std::string(text));
    Toast::show(std::string(text));
}

}  // namespace flail
