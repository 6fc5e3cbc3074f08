#pragma once
// Two other shapes of ad network, on the services of AdServices.h:
//
// StringEventAds reports as text messages sent by name to the components of a
// receiver object (found by its name when the message goes out, so a receiver
// that is gone simply hears nothing): "LOADEDINTER", "LOADINTERFAILED",
// "DISPLAYEDINTER", "HIDDENINTER" for its interstitial, "LOADEDREWARDED",
// "LOADFAILED", "DISPLAYEDREWARDED", "HIDDENREWARDED" and
// "REWARDAPPROVEDINFO|<amount>" for its rewarded interstitial.
//
// PlacementAds shows ads by placement name, each with a readiness query and a
// result when it ends; it loads (and reloads after a show or a failure) by
// itself. Placements: "video" (an interstitial) and "rewardedVideo".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdServices.h"

namespace flail {

class StringEventAds {
public:
    explicit StringEventAds(std::string network);
    ~StringEventAds();

    void setSdkKey(std::string key) { key_ = std::move(key); }
    void initialize();
    // Messages go to the operation `operation` (one string argument) of the
    // components of the object named `objectName`.
    void setReceiver(std::string objectName, std::string operation);

    void preloadInterstitial();
    bool hasPreloadedInterstitial() const;
    void showInterstitial();
    void loadRewardedInterstitial();
    bool isRewardedInterstitialReady() const;
    void showRewardedInterstitial();

private:
    void send(const std::string& message) const;

    std::string network_, key_, receiver_, operation_;
    bool initialized_ = false;
    std::unique_ptr<InterstitialService> interstitial_;
    std::unique_ptr<RewardedVideoService> rewarded_;
};

enum class ShowResult { Finished, Skipped, Failed };

class PlacementAds {
public:
    explicit PlacementAds(std::string network);
    ~PlacementAds();

    void initialize(std::string gameId);
    bool isInitialized() const { return initialized_; }
    // Asking starts a load when the placement has none under way.
    bool isReady(std::string_view placement = "video");
    // `done` hears how it ended; a placement that is not ready fails at once
    // (on the next frame, like every report).
    void show(std::string_view placement, std::function<void(ShowResult)> done);

private:
    struct Placement;
    Placement* find(std::string_view name) const;

    std::string network_, gameId_;
    bool initialized_ = false;
    std::unique_ptr<Placement> video_, rewarded_;
};

}  // namespace flail
