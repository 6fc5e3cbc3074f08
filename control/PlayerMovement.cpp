/*
 * Copies two input axes into the movement each frame and passes health requests on to the
 * HealthScript that Start finds on the same object. Those requests use healthPlayer unchecked, so
 * they need Start to have run and the object to carry that component.
 */
#include "control/PlayerMovement.h"

#include "control/MovementScript.h"
#include "match/HealthScript.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void steerByAxes(MovementScript* movement, std::string_view horizontal, std::string_view vertical) {
    if (!movement) return;
    float h = Input::GetAxis(horizontal);
    float v = Input::GetAxis(vertical);
    // Both axes are handed over in one call and replace the previous pair, so a released stick
    // reading 0 also stops the steering input.
    movement->setHV(h, v);
}

void PlayerMovement::Start() {
    Instance = this;
    healthPlayer = GetComponent<HealthScript>();
}

// Keeps writing while paused or dead: the movement ignores input while disabled.
void PlayerMovement::Update() { steerByAxes(movement, "Horizontal", "Vertical"); }

int PlayerMovement::perHealthLeft() { return healthPlayer->perHealthLeft(); }
void PlayerMovement::resetDameHealth() { healthPlayer->resetDame(); }
void PlayerMovement::revivePlayer() { healthPlayer->RevivePlayer(); }

}  // namespace flail

using flail::PlayerMovement;
FLAIL_COMPONENT(PlayerMovement) {
    type.field("movement", &PlayerMovement::movement);
    type.operation("resetDameHealth", &PlayerMovement::resetDameHealth);
    type.operation("revivePlayer", &PlayerMovement::revivePlayer);
}
