#pragma once
// The ad configuration, one for the whole run: the first network's units and
// banner place, the second network's key, the third network's game id, and
// the two links of the main menu. Every scene that shows ads carries one; the
// first made is kept (persistent) and later ones destroy themselves.
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdServices.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class AdConfig : public Component {
public:
    static inline Ref<AdConfig> instance;
    FLAIL_RESET_ON_NEW_MATCH(instance);

    std::string firstNetworkBanner, firstNetworkInterstitial, firstNetworkRewarded;
    BannerPosition adsPosition = BannerPosition::Bottom;
    bool noBanner = false;
    std::string thirdNetworkGameId;
    std::string secondNetworkKey;
    // The ad wrappers (inactive in the data): shown only by the kept configuration.
    Ref<GameObject> adsData;
    std::string moreGamesLink, privacyPolicyLink;

    void Awake() override;

    // The third network, shown by placement.
    static PlacementAds& placementAds();
    // The first and second networks' names in the ad settings.
    static constexpr const char* kFirstNetwork = "admob";
    static constexpr const char* kSecondNetwork = "applovin";
    static constexpr const char* kThirdNetwork = "unityads";
};

}  // namespace flail
