/*
 * Shows at most one interstitial per call, stopping at the first network that is ready. Start
 * installs the hook through which match code asks for one; the hook looks up `instance` at each
 * call, so it does nothing when no picker is there.
 */
#include "services/InterstitialPicker.h"

#include "match/MatchEvents.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdConfig.h"
#include "services/BannerAdNetwork.h"
#include "services/MessageAdNetwork.h"

namespace flail {

void InterstitialPicker::Start() {
    instance = this;
    // The level's screens show one on pause and after the level's end.
    MatchEvents::interstitialDue = [](bool firstNetworkOnly) {
        if (instance) instance->ShowAds(firstNetworkOnly);
    };
}

void InterstitialPicker::ShowAds(bool firstNetworkOnly) {
    if (BannerAdNetwork::HasInterstitialAvailable()) {
        BannerAdNetwork::ShowInterstitialAd();
        return;
    }
    // The availability check above has already requested a new first-network interstitial, so even
    // a call that ends here prepares for a later one.
    if (firstNetworkOnly) return;
    PlacementAds& third = AdConfig::placementAds();
    if (third.isReady()) {
        third.show("video", [](ShowResult) {});
        return;
    }
    StringEventAds& second = MessageAdNetwork::service();
    if (second.hasPreloadedInterstitial()) {
        second.showInterstitial();
        return;
    }
    Log::Debug("ads: no interstitial ready; the second network preloads one");
    // Nothing is shown this time; the preload is for a later call.
    second.preloadInterstitial();
}

}  // namespace flail

using flail::InterstitialPicker;
FLAIL_COMPONENT(InterstitialPicker) { type.operation("ShowAds", &InterstitialPicker::ShowAds); }
