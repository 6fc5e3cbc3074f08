/*
 * Feeds two named input axes to a fighter's movement on every update and passes the level's health
 * requests on to the Health beside it. Start has to run before those requests, since it fills
 * healthPlayer; it also files the driver under the first or second static instance, chosen by the
 * horizontal axis name.
 */
#include "control/PlayerDriver.h"

#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void steerByAxes(Movement* movement, std::string_view horizontal, std::string_view vertical) {
    if (!movement) return;
    float h = Input::GetAxis(horizontal);
    float v = Input::GetAxis(vertical);
    movement->setHV(h, v);
}

void PlayerDriver::Start() {
    (steersSecondPlayer() ? SecondInstance : Instance) = this;
    healthPlayer = GetComponent<Health>();
}

// Keeps writing while paused or dead: the movement ignores input while disabled.
void PlayerDriver::Update() { steerByAxes(movement, horizontalAxis, verticalAxis); }

PlayerDriver* PlayerDriver::findSecondPlayer() {
    // Searching the scene instead of reading SecondInstance also finds a second driver whose Start
    // has not run yet.
    for (PlayerDriver* driver : Engine::current().scene().FindObjectsOfType<PlayerDriver>())
        if (driver->steersSecondPlayer()) return driver;
    return nullptr;
}

int PlayerDriver::perHealthLeft() { return healthPlayer->perHealthLeft(); }
void PlayerDriver::resetDamageHealth() { healthPlayer->resetDamage(); }
void PlayerDriver::revivePlayer() { healthPlayer->RevivePlayer(); }

}  // namespace flail

using flail::PlayerDriver;
FLAIL_COMPONENT(PlayerDriver) {
    type.field("movement", &PlayerDriver::movement);
    type.field("horizontalAxis", &PlayerDriver::horizontalAxis);
    type.field("verticalAxis", &PlayerDriver::verticalAxis);
    type.operation("resetDamageHealth", &PlayerDriver::resetDamageHealth);
    type.operation("revivePlayer", &PlayerDriver::revivePlayer);
}
