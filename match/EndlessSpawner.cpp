#include "match/EndlessSpawner.h"

#include "camera/FollowCamera.h"
#include "fighter/FightEvents.h"
#include "fighter/Health.h"
#include "match/Hud.h"
#include "platform/ui/Joystick.h"
#include "state/JoystickHold.h"

namespace flail {

void EndlessSpawner::Start() {
    EnemySpawner::Start();
    createSupply(true);
    if (!Instance_) Instance_ = this;
    // Each endless-run enemy's death brings the next one in, away from the player.
    FightEvents::nextEndlessEnemyDue = [] {
        if (!Instance_) return;
        Vector3 player;
        if (FollowCamera::Instance && FollowCamera::Instance->player) player = FollowCamera::Instance->player->position();
        Instance_->_GetEnemy(player);
    };
}

void EndlessSpawner::_GetEnemy(Vector3 pos) {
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
    if (Hud::Instance) Hud::Instance->setTextTime(count);
}

}  // namespace flail

using flail::EndlessSpawner;
FLAIL_COMPONENT(EndlessSpawner) { flail::describeSpawnerFields(type); }
