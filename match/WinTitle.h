#pragma once
// The win title of the end screen: the coins earned in the level, the coin
// balance, the completion text and the stars.
#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class WinTitle : public Component {
public:
    Ref<Text> collectedCoins, coinHave;
    Ref<GameObject> compText, stars;

    void OnEnable() override;

private:
    Task showCompletion();
};

}  // namespace flail
