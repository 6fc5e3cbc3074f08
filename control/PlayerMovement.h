#pragma once
// The player's driver: hands the joystick's "Horizontal"/"Vertical" axes to
// the fighter's movement every frame, and is the handle through which the
// level reaches the player's health.
#include <string_view>

#include "platform/scene/Component.h"

namespace flail {

class MovementScript;
class HealthScript;

class PlayerMovement : public Component {
public:
    // The player driver that started last.
    static inline Ref<PlayerMovement> Instance;

    Ref<MovementScript> movement;    // configured
    Ref<HealthScript> healthPlayer;  // the health on the same object, taken on first update

    void Start() override;
    void Update() override;

    int perHealthLeft();
    void resetDameHealth();
    void revivePlayer();
};

// Both human drivers: the named axes, unchanged, as the fighter's steering
// input (horizontal read first). Nothing happens without a movement.
void steerByAxes(MovementScript* movement, std::string_view horizontal, std::string_view vertical);

}  // namespace flail
