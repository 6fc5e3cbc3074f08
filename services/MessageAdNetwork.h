#pragma once
// The second ad network: interstitials and rewarded interstitials, reporting
// through text messages to this object (by its name).
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/scene/Component.h"

namespace flail {

class MessageAdNetwork : public Component {
public:
    // Real seconds before a failed load is tried again.
    float retrySeconds = 10;

    void Start() override;
    // The network's messages.
    void onSecondNetworkEvent(std::string ev);

    static StringEventAds& service();

private:
    Task retryRewardedInterstitial();
    bool retrying_ = false;
};

}  // namespace flail
