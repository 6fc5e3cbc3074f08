#pragma once
// What the game asks of the device: the local date, vibration, web links, the
// application id, quitting, the network, folders in the save folder and short
// notices (drawn by Toast). On desktop most of it is a stand-in; there is no
// real network.
//
// project.json, section "device":
//   "applicationId": "com.flailstudio.flail"
//   "network": "reachable"             or "unreachable": whether the network counts
//                                      as reachable (default reachable)
//   "webPages": {"https://...": "..."} what the stand-in web GET answers when reachable
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace flail {

struct WebResponse {
    bool ok = false;    // finished without an error
    int status = 0;     // 200 found, 404 unknown page, 0 never reached a server
    std::string body;
    std::string error;  // empty when ok
};

class Device {
public:
    // --- local date ------------------------------------------------------------
    static int dayOfMonth();  // 1..31
    static int month();       // 1..12
    // Fixes the date (tests); clearDate() goes back to the clock.
    static void setDate(int dayOfMonth, int month);
    static void clearDate();

    // --- vibration ----------------------------------------------------------------
    // Desktop has no motor: a log line and a short shake request to whoever
    // listens (the camera), with its length in seconds.
    static void vibrate();
    static inline std::function<void(float seconds)> onVibrate;
    static constexpr float kVibrateSeconds = 0.25f;

    // --- web links ------------------------------------------------------------------
    // Only http, https and market: addresses, printable ASCII without spaces,
    // at most kMaxURLLength long, and http(s) with a host and no user part.
    static bool isSafeURL(std::string_view url);
    static constexpr size_t kMaxURLLength = 2048;
    // Hands a safe address to the system's opener (a headless or test run only
    // logs it); false when refused.
    static bool openURL(std::string_view url);
    // Replaces the system's opener (tests); null goes back to the system.
    static inline std::function<void(const std::string& url)> urlOpener;

    static std::string applicationId();
    // Ends the run after this frame with the exit code.
    static void quit(int exitCode);

    // --- network (a local stand-in) -----------------------------------------------------
    // The "network" setting, unless a run or a test has set it. No request
    // ever leaves the machine either way.
    static bool networkReachable();
    // Overrides the setting (tests, review runs); nullopt goes back to it.
    static void setNetworkReachable(std::optional<bool> reachable);
    // A plain GET: answered at once from the "webPages" table when reachable,
    // else with the error "offline".
    static void webGet(std::string_view url, const std::function<void(const WebResponse&)>& done);

    // --- files ----------------------------------------------------------------------------
    // Where settings and everything else the game writes go.
    static std::filesystem::path saveFolder();
    static void setSaveFolder(std::filesystem::path folder);  // tests; empty: back to the default
    // Creates a folder inside the save folder (and its parents); refuses
    // absolute paths and "..". True when the folder exists afterwards.
    static bool createDirectory(std::string_view relative);

    // --- notices -----------------------------------------------------------------------------
    static void showToast(std::string_view text);
};

}  // namespace flail
