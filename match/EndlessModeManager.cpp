#include "match/EndlessModeManager.h"

#include "match/GUIScreenSpace.h"
#include "match/HealthScript.h"
#include "state/JoystickHold.h"

namespace flail {

void EndlessModeManager::Start() {
    EnemySpawner::Start();
    createSupply(true);
    if (!Instance_) Instance_ = this;
}

void EndlessModeManager::_GetEnemy(Vector3 pos) {
    if (blocked) return;
    if (count >= maxEnemy) {
        // A new fighter refills both HUD bars and lets go of the joystick as it
        // is made; mid-run neither may change for the player.
        float playerBar = hudFill("PlaHealthFill");
        bool held = JoystickHold::held;
        bool made = addCopy(true);
        JoystickHold::held = held;
        if (playerBar >= 0) setHudFill("PlaHealthFill", playerBar);
        if (!made) return;
        maxEnemy = static_cast<int32_t>(transEnemy.size());
    }
    bringIn(pos);
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->setTextTime(count);
}

}  // namespace flail

using flail::EndlessModeManager;
FLAIL_COMPONENT(EndlessModeManager) { flail::describeSpawnerFields(type); }
