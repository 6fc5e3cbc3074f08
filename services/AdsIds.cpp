/*
 * Keeps one ad configuration alive across scenes and starts the ads from it. The first Awake
 * claims `instance`, initialises the placement network and activates the ad wrappers; a later copy
 * destroys itself instead. The other ad code reads its settings through `instance`.
 */
#include "services/AdsIds.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "services/AdmobInitializer.h"
#include "services/AppLovinInitailizer.h"
#include "services/RewardedAdsInitailizer.h"
#include "services/SimpleAdCalling.h"

namespace flail {
namespace {
std::unique_ptr<PlacementAds> g_placements;
}  // namespace

PlacementAds& AdsIds::placementAds() {
    // Created on first use, and again after reset has dropped it.
    if (!g_placements) g_placements = std::make_unique<PlacementAds>(kThirdNetwork);
    return *g_placements;
}

void AdsIds::Awake() {
    if (instance && instance.get() != this) {
        // A later scene's copy: the kept one already runs the ads, so this one
        // must set up nothing.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    placementAds().initialize(unityGameId);
    // Must follow the assignment of `instance`: a wrapper enabled here reads its unit ids from it.
    if (adsData) adsData->SetActive(true);
    // Only a root object outlives its scene.
    if (transform().parent()) transform().SetParent(nullptr, true);
    DontDestroyOnLoad(&gameObject());
}

// Static state survives the scenes, so each holder has to be cleared by hand; a new static in the
// ad classes needs a line here.
void AdsIds::reset() {
    instance = nullptr;
    g_placements.reset();
    AdmobInitializer::reset();
    AppLovinInitailizer::reset();
    SimpleAdCalling::instance = nullptr;
    RewardedAdsInitailizer::instance = nullptr;
    RewardedAdsInitailizer::callBackObject = nullptr;
}

}  // namespace flail

using flail::AdsIds;
FLAIL_COMPONENT(AdsIds) {
    type.field("admobBanner", &AdsIds::admobBanner);
    type.field("admobInterstial", &AdsIds::admobInterstial);
    type.field("admobRewarded", &AdsIds::admobRewarded);
    type.field("adsPosition", &AdsIds::adsPosition);
    type.field("noBanner", &AdsIds::noBanner);
    type.field("unityGameId", &AdsIds::unityGameId);
    type.field("LovinID", &AdsIds::LovinID);
    type.field("adsData", &AdsIds::adsData);
    type.field("moreGamesLink", &AdsIds::moreGamesLink);
    type.field("privacyPolicyLink", &AdsIds::privacyPolicyLink);
}
