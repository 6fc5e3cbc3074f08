/*
 * Runs the second network through one service, created on first use and shared with
 * InterstitialPicker. Start sets the key, initializes and asks for both ad kinds; from then on the
 * network's text messages drive the component, either paying a reward or starting a timed retry.
 */
#include "services/MessageAdNetwork.h"

#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdConfig.h"
#include "services/RewardedVideoPicker.h"
#include "state/ResetOnNewMatch.h"

namespace flail {
namespace {
std::unique_ptr<StringEventAds> g_service;
FLAIL_RESET_ON_NEW_MATCH(g_service);
}  // namespace

StringEventAds& MessageAdNetwork::service() {
    if (!g_service) g_service = std::make_unique<StringEventAds>(AdConfig::kSecondNetwork);
    return *g_service;
}

void MessageAdNetwork::Start() {
    StringEventAds& ads = service();
    ads.setSdkKey(AdConfig::instance ? AdConfig::instance->secondNetworkKey : std::string());
    ads.initialize();
    ads.loadRewardedInterstitial();
    ads.setReceiver(gameObject().name, "onSecondNetworkEvent");
    ads.preloadInterstitial();
}

void MessageAdNetwork::onSecondNetworkEvent(std::string ev) {
    Log::Debug("ads: second network: " + ev);
    // The reward mark may stand anywhere in the message, while LOADFAILED must be the whole text.
    // The next rewarded ad is requested before the reward is given.
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        service().loadRewardedInterstitial();
        RewardedVideoPicker::giveReward();
    } else if (ev == "LOADFAILED" && !retrying_) {
        // Asked again at once, a load that fails at once (offline) would spin.
        StartCoroutine(retryRewardedInterstitial());
    }
}

Task MessageAdNetwork::retryRewardedInterstitial() {
    retrying_ = true;
    co_await WaitForSecondsRealtime(retrySeconds);
    // Cleared before loading, so that a new LOADFAILED can start the next wait.
    retrying_ = false;
    service().loadRewardedInterstitial();
}

}  // namespace flail

using flail::MessageAdNetwork;
FLAIL_COMPONENT(MessageAdNetwork) {
    type.field("retrySeconds", &MessageAdNetwork::retrySeconds).min(0.5).max(600);
    // Start passes this same string to setReceiver, so the two must stay equal.
    type.operation("onSecondNetworkEvent", &MessageAdNetwork::onSecondNetworkEvent);
}
