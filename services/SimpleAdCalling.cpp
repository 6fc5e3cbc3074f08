/*
 * Tries the ad networks in a fixed order and shows one interstitial from the first that is ready.
 * When none is, the call shows nothing and the second network is asked to preload one for a later
 * call.
 */
#include "services/SimpleAdCalling.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdmobInitializer.h"
#include "services/AdsIds.h"
#include "services/AppLovinInitailizer.h"

namespace flail {

void SimpleAdCalling::ShowAds(bool admobonly) {
    if (AdmobInitializer::HasInterstitialAvalaible()) {
        AdmobInitializer::ShowInterstialAd();
        return;
    }
    // Leaves before the other networks are touched, so such a call does not start a preload
    // either.
    if (admobonly) return;
    PlacementAds& third = AdsIds::placementAds();
    if (third.isReady()) {
        // The result is ignored because an interstitial earns no reward.
        third.show("video", [](ShowResult) {});
        return;
    }
    StringEventAds& second = AppLovinInitailizer::service();
    if (second.hasPreloadedInterstitial()) {
        second.showInterstitial();
        return;
    }
    Log::Debug("ads: no interstitial ready; the second network preloads one");
    second.preloadInterstitial();
}

}  // namespace flail

using flail::SimpleAdCalling;
FLAIL_COMPONENT(SimpleAdCalling) { type.operation("ShowAds", &SimpleAdCalling::ShowAds); }
