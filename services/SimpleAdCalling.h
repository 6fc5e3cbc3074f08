#pragma once
// Shows an interstitial from the first network that has one: the first, then
// (unless only the first may show) the third, then the second.
#include "platform/scene/Component.h"

namespace flail {

class SimpleAdCalling : public Component {
public:
    static inline Ref<SimpleAdCalling> instance;

    void Start() override { instance = this; }
    void ShowAds(bool admobonly);
};

}  // namespace flail
