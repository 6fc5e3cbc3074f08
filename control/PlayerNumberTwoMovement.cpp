/*
 * Steers through the shared steerByAxes with its own pair of axis names, and forwards health
 * requests to the HealthScript on the same object. Start has to find that component before a
 * request arrives, because the forwarding methods use it unchecked. Its Instance is separate from
 * the one PlayerMovement keeps.
 */
#include "control/PlayerNumberTwoMovement.h"

#include "control/MovementScript.h"
#include "control/PlayerMovement.h"
#include "match/HealthScript.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void PlayerNumberTwoMovement::Start() {
    Instance = this;
    healthPlayer = GetComponent<HealthScript>();
}

void PlayerNumberTwoMovement::Update() { steerByAxes(movement, "Horizontal2", "Vertical2"); }

int PlayerNumberTwoMovement::perHealthLeft() { return healthPlayer->perHealthLeft(); }
void PlayerNumberTwoMovement::resetDameHealth() { healthPlayer->resetDame(); }
void PlayerNumberTwoMovement::revivePlayer() { healthPlayer->RevivePlayer(); }

}  // namespace flail

using flail::PlayerNumberTwoMovement;
FLAIL_COMPONENT(PlayerNumberTwoMovement) {
    type.field("movement", &PlayerNumberTwoMovement::movement);
    type.operation("resetDameHealth", &PlayerNumberTwoMovement::resetDameHealth);
    type.operation("revivePlayer", &PlayerNumberTwoMovement::revivePlayer);
}
