/*
 * Requests, shows and retries the first network's ads. The ad objects are static, so the static
 * methods work without a component at hand, while the live component supplies the coroutines for
 * delays and retries. Enabling it requests the ads and subscribes to the shared rewarded video; a
 * reward then passes through a one-frame delay to RewardedAdsInitailizer, and a failed load waits
 * retrySeconds before the next request. Interstitials reach the component through _instance.
 */
#include "services/AdmobInitializer.h"

#include "core/WaitForRealSeconds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdsIds.h"
#include "services/RewardedAdsInitailizer.h"

namespace flail {
namespace {

// Takes a pointer to member, so one helper reads any of the unit fields; without a configuration
// the result is empty text.
std::string unit(std::string AdsIds::*field) {
    return AdsIds::instance ? AdsIds::instance.get()->*field : std::string();
}

}  // namespace

// _instance is set first because the interstitial's failure handler looks it up. The rewarded
// video is requested before subscribe, which does nothing while rewardedAd is null.
void AdmobInitializer::OnEnable() {
    _instance = this;
    RequestRewardedVideo();
    RequestInterstitial();
    // With no configuration held, the banner is requested.
    if (!AdsIds::instance || !AdsIds::instance->noBanner) RequestBanner();
    subscribe();
}

// Each enable subscribes again, so each disable must let go: one reward, one payment.
void AdmobInitializer::OnDisable() { unsubscribe(); }

void AdmobInitializer::subscribe() {
    // A non-zero onRewarded_ marks a live subscription, so a second call adds no second handler;
    // unsubscribe sets it back to 0.
    if (!rewardedAd || onRewarded_) return;
    onRewarded_ = rewardedAd->onRewarded.subscribe([this](const AdReward&) {
        Log::Debug("ads: the first network rewards");
        StartCoroutine(delayVideoWatches());
    });
    onFailed_ = rewardedAd->onFailedToLoad.subscribe([this](const std::string& why) {
        Log::Debug("ads: the first network's rewarded video failed to load: " + why);
        // The flag keeps a single wait running however many failures are reported meanwhile.
        if (!retryingVideo_) StartCoroutine(retryRewardedVideo());
    });
}

void AdmobInitializer::unsubscribe() {
    if (rewardedAd) {
        rewardedAd->onRewarded.unsubscribe(onRewarded_);
        rewardedAd->onFailedToLoad.unsubscribe(onFailed_);
    }
    onRewarded_ = onFailed_ = 0;
}

Task AdmobInitializer::delayVideoWatches() {
    co_await NextFrame{};
    RewardedAdsInitailizer::giveReward();
}

// A load that fails at once (offline) would spin if asked again at once.
Task AdmobInitializer::retryRewardedVideo() {
    retryingVideo_ = true;
    co_await WaitForRealSeconds(retrySeconds);
    // Cleared before the request, so that a failure of this new load can start the next wait.
    retryingVideo_ = false;
    RequestRewardedVideo();
}

Task AdmobInitializer::retryInterstitial() {
    retryingInterstitial_ = true;
    co_await WaitForRealSeconds(retrySeconds);
    retryingInterstitial_ = false;
    // Another caller may have obtained an interstitial during the wait; requesting again would
    // throw the loaded one away.
    if (!interstitial || !interstitial->isLoaded()) RequestInterstitial();
}

void AdmobInitializer::RequestRewardedVideo() {
    // The service is fetched once and then reused, so the handlers attached to it stay valid
    // across loads; the pointer does not own it.
    if (!rewardedAd) rewardedAd = &Ads::rewardedVideo(AdsIds::kFirstNetwork, unit(&AdsIds::admobRewarded));
    rewardedAd->load();
}

void AdmobInitializer::ShowRewardedAd() {
    if (!rewardedAd) return;
    rewardedAd->show();
    // Asks for the next video right after showing this one.
    RequestRewardedVideo();
}

// Not a plain query: when nothing is loaded it also starts a load. The request always sets
// rewardedAd, so the last line can use it without a check.
bool AdmobInitializer::HasRewardedAdAvilable() {
    if (!rewardedAd || !rewardedAd->isLoaded()) RequestRewardedVideo();
    return rewardedAd->isLoaded();
}

void AdmobInitializer::RequestInterstitial() {
    // Assigning destroys the previous interstitial, so the handlers below must be attached anew
    // each time, and before load so that they hear its result.
    interstitial = Ads::interstitial(AdsIds::kFirstNetwork, unit(&AdsIds::admobInterstial));
    interstitial->onLoaded.subscribe([] { Log::Debug("ads: the first network's interstitial loaded"); });
    interstitial->onFailedToLoad.subscribe([](const std::string& why) {
        Log::Debug("ads: the first network's interstitial failed to load: " + why);
        AdmobInitializer* self = _instance;
        // A coroutine is started only on an enabled component, and only if no retry is already
        // waiting.
        if (self && self->isActiveAndEnabled() && !self->retryingInterstitial_)
            self->StartCoroutine(self->retryInterstitial());
    });
    interstitial->onClosed.subscribe([] { Log::Debug("ads: the first network's interstitial closed"); });
    interstitial->load();
}

void AdmobInitializer::ShowInterstialAd() {
    if (interstitial) interstitial->show();
}

bool AdmobInitializer::HasInterstitialAvalaible() {
    if (!interstitial || !interstitial->isLoaded()) RequestInterstitial();
    return interstitial->isLoaded();
}

void AdmobInitializer::RequestBanner() {
    // One banner: a new request replaces the one showing.
    bannerAd = Ads::banner(AdsIds::kFirstNetwork, unit(&AdsIds::admobBanner),
                           AdsIds::instance ? AdsIds::instance->adsPosition : BannerPosition::Bottom);
    // A failed banner is only logged; unlike the other two kinds it starts no retry.
    bannerAd->onFailedToLoad.subscribe(
        [](const std::string& why) { Log::Debug("ads: the first network's banner failed to load: " + why); });
    bannerAd->load();
    bannerAd->show();
}

void AdmobInitializer::DestoryBanner() { bannerAd.reset(); }

void AdmobInitializer::HideBanner() {
    if (bannerAd) bannerAd->hide();
}

void AdmobInitializer::ShowBanner() {
    if (bannerAd) bannerAd->show();
}

// The banner and interstitial are owned here and destroyed; the rewarded video is only forgotten,
// and the next request fetches it again.
void AdmobInitializer::reset() {
    bannerAd.reset();
    interstitial.reset();
    rewardedAd = nullptr;
    _instance = nullptr;
}

}  // namespace flail

using flail::AdmobInitializer;
FLAIL_COMPONENT(AdmobInitializer) {
    // The lower bound keeps the retry wait from shrinking to nothing.
    type.field("retrySeconds", &AdmobInitializer::retrySeconds).min(0.5).max(600);
}
