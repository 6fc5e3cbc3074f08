/*
 * Keeps one StringEventAds shared by the whole process and turns its text events into loads and
 * rewards. Start configures and initializes it, asks for the first ads and names this object as
 * the receiver. After that, onAppLovinEventReceived takes over: an approved reward queues the next
 * load and goes on to RewardedAdsInitailizer::giveReward, while a failed load starts a delayed
 * retry.
 */
#include "services/AppLovinInitailizer.h"

#include "core/WaitForRealSeconds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdsIds.h"
#include "services/RewardedAdsInitailizer.h"

namespace flail {
namespace {
std::unique_ptr<StringEventAds> g_service;
}  // namespace

// Built on first use, so callers need not wait for Start. A reference taken before reset() dangles
// afterwards; ask again instead of keeping one.
StringEventAds& AppLovinInitailizer::service() {
    if (!g_service) g_service = std::make_unique<StringEventAds>(AdsIds::kSecondNetwork);
    return *g_service;
}

void AppLovinInitailizer::reset() { g_service.reset(); }

void AppLovinInitailizer::Start() {
    StringEventAds& ads = service();
    ads.setSdkKey(AdsIds::instance ? AdsIds::instance->LovinID : std::string());
    ads.initialize();
    ads.loadRewardedInterstitial();
    ads.setReceiver(gameObject().name, "onAppLovinEventReceived");
    ads.preloadInterstitial();
}

void AppLovinInitailizer::onAppLovinEventReceived(std::string ev) {
    Log::Debug("ads: second network: " + ev);
    // A substring match, so an event with more text around the word still pays; LOADFAILED has to
    // match exactly.
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        service().loadRewardedInterstitial();
        RewardedAdsInitailizer::giveReward();
    } else if (ev == "LOADFAILED" && !retrying_) {
        // Asked again at once, a load that fails at once (offline) would spin.
        StartCoroutine(retryRewardedInterstitial());
    }
}

Task AppLovinInitailizer::retryRewardedInterstitial() {
    // Set before the wait so that further failures start no second retry, and cleared before the
    // load so that a failure of that load can start the next one.
    retrying_ = true;
    co_await WaitForRealSeconds(retrySeconds);
    retrying_ = false;
    service().loadRewardedInterstitial();
}

}  // namespace flail

using flail::AppLovinInitailizer;
FLAIL_COMPONENT(AppLovinInitailizer) {
    type.field("retrySeconds", &AppLovinInitailizer::retrySeconds).min(0.5).max(600);
    type.operation("onAppLovinEventReceived", &AppLovinInitailizer::onAppLovinEventReceived);
}
