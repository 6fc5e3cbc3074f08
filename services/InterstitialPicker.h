#pragma once
// Shows an interstitial from the first network that has one: the first, then
// (unless only the first may show) the third, then the second.
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class InterstitialPicker : public Component {
public:
    static inline Ref<InterstitialPicker> instance;
    FLAIL_RESET_ON_NEW_MATCH(instance);

    void Start() override;
    void ShowAds(bool firstNetworkOnly);
};

}  // namespace flail
