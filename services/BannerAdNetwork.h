#pragma once
// The first ad network: a banner, interstitials (a new one for every request)
// and its one shared rewarded video, whose reward goes to the button that
// asked for the video, a frame later.
#include <memory>

#include "platform/ads/AdServices.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class BannerAdNetwork : public Component {
public:
    static inline std::unique_ptr<BannerService> bannerAd;
    static inline std::unique_ptr<InterstitialService> interstitial;
    static inline RewardedVideoService* rewardedAd = nullptr;
    static inline Ref<BannerAdNetwork> _instance;
    FLAIL_RESET_ON_NEW_MATCH(bannerAd, interstitial, rewardedAd, _instance);

    // Real seconds before a failed load is tried again.
    float retrySeconds = 10;

    void OnEnable() override;
    void OnDisable() override;

    static void RequestRewardedVideo();
    static void ShowRewardedAd();
    static bool HasRewardedAdAvilable();
    static void RequestInterstitial();
    static void ShowInterstitialAd();
    static bool HasInterstitialAvailable();
    static void RequestBanner();
    static void DestoryBanner();
    static void HideBanner();
    static void ShowBanner();

private:
    Task delayVideoWatches();
    Task retryRewardedVideo();
    Task retryInterstitial();
    void subscribe();
    void unsubscribe();

    int onRewarded_ = 0, onFailed_ = 0;
    bool retryingVideo_ = false, retryingInterstitial_ = false;
};

}  // namespace flail
