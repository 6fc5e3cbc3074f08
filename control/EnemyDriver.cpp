/*
 * Steers an enemy by handing Movement a direction each frame, taken from its centre point towards
 * the player. Out of range it chases; in range it backs off, or in boxer mode starts a timed
 * turn-away. That coroutine only sets flags, which Update reads to bend the direction.
 */
#include "control/EnemyDriver.h"

#include <cmath>

#include "fighter/BodyPartNames.h"
#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"

namespace flail {

void EnemyDriver::Start() {
    // Start is also registered as an operation, so a repeated call must not redo the lookups.
    if (callStart) return;
    pointCenter = transform().Find(PartNames::kCenterPoint);
    GameObject* player = FindWithTag("Player");
    targetMovement = player ? player->GetComponent<Health>() : nullptr;
    modeBoxer = LevelInPlay::boxer();
    if (player) transPlayer = modeBoxer ? &player->transform() : player->transform().Find(PartNames::kFollowPoint);
    callStart = true;
}

// Mirroring flips the smaller component, or y on a tie: (0.8, 0.6) becomes (0.8, -0.6), a sidestep
// that still closes in along the main axis.
Vector3 EnemyDriver::turnAway(Vector3 toward, bool backward, bool mirrored) {
    Vector3 d = backward ? -toward : toward;
    if (mirrored) {
        if (std::fabs(d.x) < std::fabs(d.y))
            d.x = -d.x;
        else
            d.y = -d.y;
    }
    return d;
}

void EnemyDriver::Update() {
    // A player without health cannot die: it is chased all the same.
    bool targetAlive = !targetMovement || !targetMovement->deathed;
    if (targetAlive && transPlayer && pointCenter && movement) {
        direction = (transPlayer->position() - pointCenter->position()).normalized();
        // A running turn-away outranks the range check, so it finishes even once the player is out
        // of reach.
        if (switchDirec) {
            direction = turnAway(direction, moveBackward, move90);
            movement->setHV(direction.x, direction.y);
        } else if (inRanger) {
            if (modeBoxer)
                switchDirection();  // nothing is sent this frame
            else
                movement->setHV(-direction.x, -direction.y);
        } else {
            movement->setHV(direction.x, direction.y);
        }
    }
    // A vanished target keeps the last distance.
    if (transPlayer && pointCenter) distance = Vector3::Distance(pointCenter->position(), transPlayer->position());
    // Set after steering, so the branches above act on the previous frame's range.
    inRanger = distance <= rangeAttack;
    if (modeBoxer && movement) movement->inranger = inRanger;
}

void EnemyDriver::switchDirection() {
    // blockSwitch outlasts switchDirec by the final 4 second wait, so turns start at least 0.5 + 1
    // + 4 = 5.5 real seconds apart.
    if (blockSwitch || switchDirec) return;
    switchDirec = true;
    turning_ = StartCoroutine(delay_swithDirection());
}

Task EnemyDriver::delay_swithDirection() {
    blockSwitch = true;
    moveBackward = true;
    move90 = false;
    co_await WaitForSecondsRealtime(0.5f);
    // From straight back to the mirrored approach; switchDirec stays set, so Update keeps using
    // turnAway.
    moveBackward = false;
    move90 = true;
    co_await WaitForSecondsRealtime(1);
    moveBackward = false;
    move90 = false;
    switchDirec = false;
    co_await WaitForSecondsRealtime(4);
    blockSwitch = false;
}

// Deactivating the enemy ends its turn-away sequence part-way; without this
// a reactivated enemy would flee for ever and never turn away again.
void EnemyDriver::OnDisable() {
    if (gameObject().activeInHierarchy()) return;  // only the component: the sequence goes on
    if (turning_) StopCoroutine(turning_);
    turning_.reset();
    switchDirec = moveBackward = move90 = blockSwitch = false;
}

}  // namespace flail

using flail::EnemyDriver;
FLAIL_COMPONENT(EnemyDriver) {
    type.field("movement", &EnemyDriver::movement);
    type.field("rangeAttack", &EnemyDriver::rangeAttack);
    type.operation("Start", &EnemyDriver::Start);
    type.operation("switchDirection", &EnemyDriver::switchDirection);
}
