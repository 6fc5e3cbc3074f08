/*
 * Steers an enemy by sending its movement a unit direction worked out from the player's position.
 * Update acts on the range result of the previous frame, then measures the distance again for the
 * next one. In range, an ordinary enemy backs straight off, while in boxer mode it starts a timed
 * sequence whose flags bend the direction until the chase resumes.
 */
#include "control/EnemyMovement.h"

#include <cmath>

#include "control/MovementScript.h"
#include "core/WaitForRealSeconds.h"
#include "match/GUIManager.h"
#include "match/HealthScript.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void EnemyMovement::Start() {
    // Start can also be called as an operation; the flag keeps a repeated call from searching
    // again.
    if (callStart) return;
    pointCenter = transform().Find("CenterPoint");
    GameObject* player = FindWithTag("Player");
    targetMovement = player ? player->GetComponent<HealthScript>() : nullptr;
    GUIManager* level = FindObjectOfType<GUIManager>();
    modeBoxer = level && level->modeBoxer;
    if (player) transPlayer = modeBoxer ? &player->transform() : player->transform().Find("FollowPoint");
    callStart = true;
}

// Mirroring flips the smaller component, so the main heading stays: (0.8, 0.6) becomes (0.8,
// -0.6). Equal sizes flip y.
Vector3 EnemyMovement::turnAway(Vector3 toward, bool backward, bool mirrored) {
    Vector3 d = backward ? -toward : toward;
    if (mirrored) {
        if (std::fabs(d.x) < std::fabs(d.y))
            d.x = -d.x;
        else
            d.y = -d.y;
    }
    return d;
}

void EnemyMovement::Update() {
    // A player without health cannot die: it is chased all the same.
    bool targetAlive = !targetMovement || !targetMovement->deathed;
    if (targetAlive && transPlayer && pointCenter && movement) {
        direction = (transPlayer->position() - pointCenter->position()).normalized();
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
    inRanger = distance <= rangeAttack;
    if (modeBoxer && movement) movement->inranger = inRanger;
}

void EnemyMovement::switchDirection() {
    // blockSwitch outlasts switchDirec, so a boxer in range during the cooldown returns here and
    // sends no direction until it is out of range or the cooldown ends.
    if (blockSwitch || switchDirec) return;
    switchDirec = true;
    turning_ = StartCoroutine(delay_swithDirection());
}

// Backs away until 0.5 s, veers with the mirrored direction until 1.5 s, then chases again; the
// next turn can start from 5.5 s.
Task EnemyMovement::delay_swithDirection() {
    blockSwitch = true;
    moveBackward = true;
    move90 = false;
    co_await WaitForRealSeconds(0.5f);
    moveBackward = false;
    move90 = true;
    co_await WaitForRealSeconds(1);
    moveBackward = false;
    move90 = false;
    switchDirec = false;
    co_await WaitForRealSeconds(4);
    blockSwitch = false;
}

// Deactivating the enemy ends its turn-away sequence part-way; without this
// a reactivated enemy would flee for ever and never turn away again.
void EnemyMovement::OnDisable() {
    if (gameObject().activeInHierarchy()) return;  // only the component: the sequence goes on
    if (turning_) StopCoroutine(turning_);
    turning_.reset();
    // The sequence may have stopped at any of its waits, so all four flags are cleared together.
    switchDirec = moveBackward = move90 = blockSwitch = false;
}

}  // namespace flail

using flail::EnemyMovement;
FLAIL_COMPONENT(EnemyMovement) {
    type.field("movement", &EnemyMovement::movement);
    type.field("rangeAttack", &EnemyMovement::rangeAttack);
    type.operation("Start", &EnemyMovement::Start);
    type.operation("switchDirection", &EnemyMovement::switchDirection);
}
