#pragma once
// Ad services: an interstitial (a full-screen ad closed by the player), a
// rewarded video (a video that pays a reward when watched to its end) and a
// banner (a strip at an edge of the screen). Every report (loaded, failed,
// opened, rewarded, closed) arrives on a later frame, never inside the call
// that caused it, and runs on real seconds, so ads work at time scale 0.
//
// The services here are local stand-ins that behave like the real kinds; how
// each network answers a load is set by project.json, section "ads":
//   "loadSeconds": 1             real seconds a load takes
//   "interstitialCloseSeconds": 3  the wait before an interstitial can be closed
//   "interstitialGapSeconds": 180  at most one interstitial in that many seconds (0: no cap)
//   "firstRunQuietSeconds": 300    no interstitial in the first seconds of a first run
//   "houseBanner": "..."           what the stand-in banner offers
//   "videoSeconds": 5            the length of a rewarded video
//   "networks": {"name": "ready" | "unready" | "failing" | "offline"}
// by scene data (LocalAdSetup) and by the device's network: with the network
// unreachable every network is offline.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/data/FieldCodec.h"

namespace flail {

// Listeners of one report. Unlike a single callback, subscribing twice means
// being told twice: unsubscribe with the number subscribe gave.
template <class... Args>
class AdEvent {
public:
    int subscribe(std::function<void(Args...)> listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    size_t subscribers() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }
    void fire(Args... args) const {
        auto listeners = listeners_;  // a listener may subscribe or unsubscribe
        for (const auto& l : listeners) l.second(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int lastId_ = 0;
};

// How a local network answers a load.
enum class AdFill {
    Ready,    // loads after loadSeconds
    Unready,  // never finishes loading
    Failing,  // fails after loadSeconds ("no fill")
    Offline,  // fails on the next frame ("network error")
};
template <>
struct EnumNames<AdFill> {
    static std::vector<std::string_view> names() { return {"ready", "unready", "failing", "offline"}; }
};

struct AdReward {
    std::string type = "coins";
    int32_t amount = 1;
};

class InterstitialService {
public:
    virtual ~InterstitialService() = default;
    virtual void load() = 0;  // a load under way is not started again
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad; false (and nothing shown) when none is loaded.
    // A shown ad is used up: load again for the next one.
    virtual bool show() = 0;
    virtual bool isShowing() const = 0;

    AdEvent<> onLoaded, onOpening, onClosed;
    AdEvent<const std::string&> onFailedToLoad;
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool show() = 0;
    virtual bool isShowing() const = 0;

    AdEvent<> onLoaded, onOpening, onStarted, onClosed, onLeavingApplication;
    AdEvent<const std::string&> onFailedToLoad;
    // Watched to its end; closing early never sends it.
    AdEvent<const AdReward&> onRewarded;
};

enum class BannerPosition { Top, Bottom };
template <>
struct EnumNames<BannerPosition> {
    static std::vector<std::string_view> names() { return {"Top", "Bottom"}; }
};

class BannerService {
public:
    virtual ~BannerService() = default;
    virtual void load() = 0;  // shown once loaded unless hidden
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;  // loaded, not hidden and on screen

    AdEvent<> onLoaded;
    AdEvent<const std::string&> onFailedToLoad;
};

// Where the game gets its services. `network` names the ad network (its
// settings), `unit` the ad unit it asks for.
class Ads {
public:
    static std::unique_ptr<InterstitialService> interstitial(std::string_view network, std::string_view unit);
    // The network's one rewarded video object, shared by everyone who asks;
    // `unit` is what its next load asks for.
    static RewardedVideoService& rewardedVideo(std::string_view network, std::string_view unit);
    // A rewarded video object of its own (for networks that keep one per placement).
    static std::unique_ptr<RewardedVideoService> ownRewardedVideo(std::string_view network, std::string_view unit);
    static std::unique_ptr<BannerService> banner(std::string_view network, std::string_view unit, BannerPosition at);
    // Adds to `covered` where the banners on screen now cover it, in screen
    // units: the game keeps what the player must see clear of them.
    static void bannersOnScreen(std::vector<Rect>& covered);

    // How `network` answers loads now (the settings above).
    static AdFill fill(std::string_view network);
    // Overrides the project's answer for `network` (scene data, tests).
    static void setFill(std::string_view network, AdFill fill);

    // A full-screen ad (an interstitial or a rewarded video, of any network)
    // is up: shown, and its close not yet reported.
    static bool pageShowing();

    // Real seconds, from the project settings.
    static float loadSeconds();
    static float interstitialCloseSeconds();
    static float videoSeconds();
};

}  // namespace flail
