#pragma once
// The second player's driver in two-player levels: the same as the player's,
// on the "Horizontal2"/"Vertical2" axes, so each fighter follows only its own
// joystick.
#include "platform/scene/Component.h"

namespace flail {

class MovementScript;
class HealthScript;

class PlayerNumberTwoMovement : public Component {
public:
    // The second-player driver that started last.
    static inline Ref<PlayerNumberTwoMovement> Instance;

    Ref<MovementScript> movement;    // configured
    Ref<HealthScript> healthPlayer;  // the health on the same object, taken on first update

    void Start() override;
    void Update() override;

    int perHealthLeft();
    void resetDameHealth();
    void revivePlayer();
};

}  // namespace flail
