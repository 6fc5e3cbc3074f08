/*
 * Loads, shows and retries the first network's ads. The request, show and query methods are static
 * and work on static services, so callers such as InterstitialPicker need no component, while the
 * enabled component supplies the coroutines and holds the reward subscriptions. A failed video or
 * interstitial starts a timed retry, with one flag for each kind so that waits do not pile up; a
 * failed banner is only logged.
 */
#include "services/BannerAdNetwork.h"

#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdConfig.h"
#include "services/RewardedVideoPicker.h"

namespace flail {
namespace {

// The member pointer lets one helper read whichever unit string is asked for; without a
// configuration the result is an empty string.
std::string unit(std::string AdConfig::*field) {
    return AdConfig::instance ? AdConfig::instance.get()->*field : std::string();
}

}  // namespace

void BannerAdNetwork::OnEnable() {
    _instance = this;
    RequestRewardedVideo();
    RequestInterstitial();
    // A missing configuration counts as allowing the banner; only a present one with noBanner set
    // holds it back.
    if (!AdConfig::instance || !AdConfig::instance->noBanner) RequestBanner();
    // Comes after RequestRewardedVideo, which sets rewardedAd; with that pointer still null,
    // subscribe() would return without attaching anything.
    subscribe();
}

// Each enable subscribes again, so each disable must let go: one reward, one payment.
void BannerAdNetwork::OnDisable() { unsubscribe(); }

void BannerAdNetwork::subscribe() {
    // A nonzero id means the handlers are already attached, so a repeated call cannot make one
    // video pay twice. unsubscribe() sets the ids back to 0 to let the next enable attach again.
    if (!rewardedAd || onRewarded_) return;
    onRewarded_ = rewardedAd->onRewarded.subscribe([this](const AdReward&) {
        Log::Debug("ads: the first network rewards");
        StartCoroutine(delayVideoWatches());
    });
    onFailed_ = rewardedAd->onFailedToLoad.subscribe([this](const std::string& why) {
        Log::Debug("ads: the first network's rewarded video failed to load: " + why);
        if (!retryingVideo_) StartCoroutine(retryRewardedVideo());
    });
}

void BannerAdNetwork::unsubscribe() {
    if (rewardedAd) {
        rewardedAd->onRewarded.unsubscribe(onRewarded_);
        rewardedAd->onFailedToLoad.unsubscribe(onFailed_);
    }
    onRewarded_ = onFailed_ = 0;
}

Task BannerAdNetwork::delayVideoWatches() {
    co_await NextFrame{};
    RewardedVideoPicker::giveReward();
}

// A load that fails at once (offline) would spin if asked again at once.
Task BannerAdNetwork::retryRewardedVideo() {
    retryingVideo_ = true;
    co_await WaitForSecondsRealtime(retrySeconds);
    // Cleared before the request, because a load that fails at once calls the failure handler
    // inside it, and that handler starts the next wait only while the flag is down.
    retryingVideo_ = false;
    RequestRewardedVideo();
}

Task BannerAdNetwork::retryInterstitial() {
    retryingInterstitial_ = true;
    co_await WaitForSecondsRealtime(retrySeconds);
    retryingInterstitial_ = false;
    // Another caller may have loaded an interstitial during the wait, and a new request would
    // throw that one away.
    if (!interstitial || !interstitial->isLoaded()) RequestInterstitial();
}

void BannerAdNetwork::RequestRewardedVideo() {
    if (!rewardedAd) rewardedAd = &Ads::rewardedVideo(AdConfig::kFirstNetwork, unit(&AdConfig::firstNetworkRewarded));
    rewardedAd->load();
}

void BannerAdNetwork::ShowRewardedAd() {
    if (!rewardedAd) return;
    rewardedAd->show();
    RequestRewardedVideo();
}

bool BannerAdNetwork::HasRewardedAdAvilable() {
    // Asking also starts a load when no video is ready. The request sets rewardedAd if it was
    // null, so the next line can use it; the answer is then true only if the load finished at
    // once.
    if (!rewardedAd || !rewardedAd->isLoaded()) RequestRewardedVideo();
    return rewardedAd->isLoaded();
}

void BannerAdNetwork::RequestInterstitial() {
    // The assignment destroys the previous interstitial. The handlers below capture nothing and
    // look up _instance when called, since this static object can outlive the component that
    // requested it.
    interstitial = Ads::interstitial(AdConfig::kFirstNetwork, unit(&AdConfig::firstNetworkInterstitial));
    interstitial->onLoaded.subscribe([] { Log::Debug("ads: the first network's interstitial loaded"); });
    interstitial->onFailedToLoad.subscribe([](const std::string& why) {
        Log::Debug("ads: the first network's interstitial failed to load: " + why);
        BannerAdNetwork* self = _instance;
        if (self && self->isActiveAndEnabled() && !self->retryingInterstitial_)
            self->StartCoroutine(self->retryInterstitial());
    });
    interstitial->onClosed.subscribe([] { Log::Debug("ads: the first network's interstitial closed"); });
    interstitial->load();
}

void BannerAdNetwork::ShowInterstitialAd() {
    if (interstitial) interstitial->show();
}

bool BannerAdNetwork::HasInterstitialAvailable() {
    if (!interstitial || !interstitial->isLoaded()) RequestInterstitial();
    return interstitial->isLoaded();
}

void BannerAdNetwork::RequestBanner() {
    // One banner: a new request replaces the one showing.
    bannerAd = Ads::banner(AdConfig::kFirstNetwork, unit(&AdConfig::firstNetworkBanner),
                           AdConfig::instance ? AdConfig::instance->adsPosition : BannerPosition::Bottom);
    bannerAd->onFailedToLoad.subscribe(
        [](const std::string& why) { Log::Debug("ads: the first network's banner failed to load: " + why); });
    bannerAd->load();
    bannerAd->show();
}

// After this the pointer is null, so hiding and showing do nothing until the next RequestBanner;
// HideBanner keeps the banner for a later ShowBanner.
void BannerAdNetwork::DestoryBanner() { bannerAd.reset(); }

void BannerAdNetwork::HideBanner() {
    if (bannerAd) bannerAd->hide();
}

void BannerAdNetwork::ShowBanner() {
    if (bannerAd) bannerAd->show();
}

}  // namespace flail

using flail::BannerAdNetwork;
FLAIL_COMPONENT(BannerAdNetwork) {
    type.field("retrySeconds", &BannerAdNetwork::retrySeconds).min(0.5).max(600);
}
