#pragma once
// A reward button: asks for a rewarded video and, when it has been watched,
// grants what the button's `type` says: "power" kills every enemy, "health"
// refills the player, "revive" brings the player back once in the level, and
// anything else pays 100 coins. A double-coins button pays the level's coins
// again, once.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class RewardButton : public Component {
public:
    static constexpr int32_t kCoinReward = 100;

    Ref<Text> collectedCoins;
    Ref<Text> coinBalance;  // the balance shown beside it, refreshed after a coin reward
    bool doubleReward = false;
    std::string type;

    void WatchRewardedVideo();
    void VideoWatches();

private:
    void doubleCoins();
    void revive();
};

}  // namespace flail
