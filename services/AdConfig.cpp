/*
 * Keeps one ad configuration across scenes and owns the third network's service. The first Awake
 * publishes `instance`, initializes the service with its game id and only then activates the ad
 * wrappers, so whatever wakes with them can already read the configuration.
 */
#include "services/AdConfig.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "state/ResetOnNewMatch.h"

namespace flail {
namespace {
std::unique_ptr<PlacementAds> g_placements;
FLAIL_RESET_ON_NEW_MATCH(g_placements);
}  // namespace

PlacementAds& AdConfig::placementAds() {
    // Made on first request, so a caller may ask before a configuration has woken; initialize() is
    // called from Awake alone.
    if (!g_placements) g_placements = std::make_unique<PlacementAds>(kThirdNetwork);
    return *g_placements;
}

void AdConfig::Awake() {
    if (instance && instance.get() != this) {
        // A later scene's copy: the kept one already runs the ads, so this one
        // must set up nothing.
        Destroy(&gameObject());
        // Destroy does not leave this method. Without the return, this copy would replace
        // `instance` and initialize the service a second time.
        return;
    }
    instance = this;
    placementAds().initialize(thirdNetworkGameId);
    if (adsData) adsData->SetActive(true);
    // Only a root object outlives its scene.
    if (transform().parent()) transform().SetParent(nullptr, true);
    DontDestroyOnLoad(&gameObject());
}

}  // namespace flail

using flail::AdConfig;
FLAIL_COMPONENT(AdConfig) {
    type.field("firstNetworkBanner", &AdConfig::firstNetworkBanner);
    type.field("firstNetworkInterstitial", &AdConfig::firstNetworkInterstitial);
    type.field("firstNetworkRewarded", &AdConfig::firstNetworkRewarded);
    type.field("adsPosition", &AdConfig::adsPosition);
    type.field("noBanner", &AdConfig::noBanner);
    type.field("thirdNetworkGameId", &AdConfig::thirdNetworkGameId);
    type.field("secondNetworkKey", &AdConfig::secondNetworkKey);
    type.field("adsData", &AdConfig::adsData);
    type.field("moreGamesLink", &AdConfig::moreGamesLink);
    type.field("privacyPolicyLink", &AdConfig::privacyPolicyLink);
}
