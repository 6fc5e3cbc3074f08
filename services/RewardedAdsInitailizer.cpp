/*
 * Finds a network with a rewarded video ready, shows it, and passes an earned reward to the
 * waiting button. CallRewardedVideoAd makes at most one network show an ad per call and otherwise
 * tells the player why none came. The reward arrives later, through giveReward, so callBackObject
 * must be set before the call.
 */
#include "services/RewardedAdsInitailizer.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdmobInitializer.h"
#include "services/AdsIds.h"
#include "services/AppLovinInitailizer.h"
#include "services/ToastMessage.h"

namespace flail {
namespace {

// Through the scene's notice component when it has one; the engine's notice
// overlay either way, so a level without one still tells the player.
void notice(const char* text) {
    if (ToastMessage* toast = ToastMessage::Instance) toast->ShowToastMessage(text);
    else Device::showToast(text);
}

}  // namespace

void RewardedAdsInitailizer::CallRewardedVideoAd() {
    if (!Device::networkReachable()) {
        notice(kNoNetwork);
        return;
    }
    if (AdmobInitializer::HasRewardedAdAvilable()) {
        AdmobInitializer::ShowRewardedAd();
        return;
    }
    PlacementAds& third = AdsIds::placementAds();
    if (third.isReady("rewardedVideo")) {
        // Pays only for a video watched to its end; a skipped or failed one is just logged.
        third.show("rewardedVideo", [](ShowResult result) {
            if (result == ShowResult::Finished) giveReward();
            else Log::Debug(result == ShowResult::Skipped ? "ads: video skipped" : "ads: video failed");
        });
        return;
    }
    StringEventAds& second = AppLovinInitailizer::service();
    if (second.isRewardedInterstitialReady()) {
        // No result is handled here: the reward comes as a text event to AppLovinInitailizer,
        // which calls giveReward. The load after it asks for the next ad.
        second.showRewardedInterstitial();
        second.loadRewardedInterstitial();
        return;
    }
    notice(kNoVideo);
}

void RewardedAdsInitailizer::giveReward() {
    // Read when the reward comes, not when the video was asked for, so if another button asked in
    // between, that one is paid.
    GameObject* target = callBackObject;
    if (!target) {
        Log::Info("ads: a reward came for a button that is gone; dropped");
        return;
    }
    // Delivered by name, so a rename of VideoWatches in the button's component must be made here
    // too.
    target->SendMessage("VideoWatches");
}

}  // namespace flail

using flail::RewardedAdsInitailizer;
FLAIL_COMPONENT(RewardedAdsInitailizer) {
    type.operation("CallRewardedVideoAd", &RewardedAdsInitailizer::CallRewardedVideoAd);
}
