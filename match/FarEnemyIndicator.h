#pragma once
// Shows an indicator while the player and the second enemy are far apart: the
// one on the side of the screen where the second enemy is.
#include "platform/scene/Component.h"

namespace flail {

class FarEnemyIndicator : public Component {
public:
    static constexpr float kFarApart = 40;  // world units

    Ref<GameObject> playerOne, playerTwo;
    Ref<GameObject> rightSide, leftSide;  // configured indicators

    void Start() override;
    void Update() override;
};

}  // namespace flail
