#pragma once
// A human player's driver: hands the named joystick axes to the fighter's
// movement every frame, and is the handle through which the level reaches
// that player's health. The first player steers with "Horizontal"/"Vertical";
// the second player's fighter in two-player levels is configured with
// "Horizontal2"/"Vertical2", so each fighter follows only its own joystick.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Movement;
class Health;

class PlayerDriver : public Component {
public:
    static constexpr const char* kSecondHorizontal = "Horizontal2";
    static constexpr const char* kSecondVertical = "Vertical2";

    // The first player's driver that started last, and the second player's.
    static inline Ref<PlayerDriver> Instance;
    static inline Ref<PlayerDriver> SecondInstance;
    FLAIL_RESET_ON_NEW_MATCH(Instance, SecondInstance);

    Ref<Movement> movement;    // configured
    std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";
    Ref<Health> healthPlayer;  // the health on the same object, taken on first update

    void Start() override;
    void Update() override;

    // Steers the second player's fighter (its axes are the second pair).
    bool steersSecondPlayer() const { return horizontalAxis == kSecondHorizontal; }
    // The second player's driver in the active scene, if it has one.
    static PlayerDriver* findSecondPlayer();

    int perHealthLeft();
    void resetDamageHealth();
    void revivePlayer();
};

// The named axes, unchanged, as the fighter's steering input (horizontal read
// first). Nothing happens without a movement.
void steerByAxes(Movement* movement, std::string_view horizontal, std::string_view vertical);

}  // namespace flail
