/*
 * Looks for a playable rewarded video, trying the ad networks in a fixed order and stopping at the
 * first that is ready, then carries an earned reward back to the game. CallRewardedVideoAd is the
 * entry point, and giveReward ends the round by messaging callBackObject, which has to be set by
 * the time the reward arrives.
 */
#include "services/RewardedVideoPicker.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdConfig.h"
#include "services/BannerAdNetwork.h"
#include "services/MessageAdNetwork.h"
#include "services/Notices.h"

namespace flail {
namespace {

// Through the scene's notice component when it has one; the engine's notice
// overlay either way, so a level without one still tells the player.
void notice(const char* text) {
    if (Notices* toast = Notices::Instance) toast->ShowNotice(text);
    else Device::showToast(text);
}

}  // namespace

void RewardedVideoPicker::CallRewardedVideoAd() {
    if (!Device::networkReachable()) {
        notice(kNoNetwork);
        return;
    }
    if (BannerAdNetwork::HasRewardedAdAvilable()) {
        BannerAdNetwork::ShowRewardedAd();
        return;
    }
    PlacementAds& third = AdConfig::placementAds();
    if (third.isReady("rewardedVideo")) {
        // The reward hangs on the result handed to this callback: Finished pays, while any other
        // result only leaves a debug line.
        third.show("rewardedVideo", [](ShowResult result) {
            if (result == ShowResult::Finished) giveReward();
            else Log::Debug(result == ShowResult::Skipped ? "ads: video skipped" : "ads: video failed");
        });
        return;
    }
    StringEventAds& second = MessageAdNetwork::service();
    if (second.isRewardedInterstitialReady()) {
        second.showRewardedInterstitial();
        // Asks for the next video straight after showing this one, so that a later call can find
        // it ready.
        second.loadRewardedInterstitial();
        return;
    }
    notice(kNoVideo);
}

void RewardedVideoPicker::giveReward() {
    GameObject* target = callBackObject;
    if (!target) {
        Log::Info("ads: a reward came for a button that is gone; dropped");
        return;
    }
    target->SendMessage("VideoWatches");
}

}  // namespace flail

using flail::RewardedVideoPicker;
FLAIL_COMPONENT(RewardedVideoPicker) {
    type.operation("CallRewardedVideoAd", &RewardedVideoPicker::CallRewardedVideoAd);
}
