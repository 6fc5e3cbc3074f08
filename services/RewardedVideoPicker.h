#pragma once
// Shows a rewarded video from the first network that has one (the first, the
// third, the second) and sends the reward to the button that asked last.
// Without a network or a video the player is told so by a notice.
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class RewardedVideoPicker : public Component {
public:
    static inline Ref<RewardedVideoPicker> instance;
    FLAIL_RESET_ON_NEW_MATCH(instance);
    // The object whose components get VideoWatches when a reward comes.
    static inline Ref<GameObject> callBackObject;
    FLAIL_RESET_ON_NEW_MATCH(callBackObject);

    static constexpr const char* kNoNetwork = "Sorry, No Network Connection!!";
    static constexpr const char* kNoVideo = "Sorry, No Ad Availabe!!";

    void Start() override { instance = this; }
    void CallRewardedVideoAd();

    // A reward earned: VideoWatches on callBackObject; dropped when that object is gone.
    static void giveReward();
};

}  // namespace flail
