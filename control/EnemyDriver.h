#pragma once
// An enemy's driver: every frame it steers from its own centre at the
// player; in range it backs off (ordinary levels) or turns away for a few
// seconds (boxer levels). A half push turns it away too.
#include "fighter/BodyPartNames.h"
#include "fighter/Movement.h"
#include "platform/core/Math.h"

namespace flail {

class Health;

class EnemyDriver : public TurnAwayDriver {
public:
    Ref<Movement> movement;     // configured
    Ref<Transform> transPlayer;       // the point steered at
    Ref<Health> targetMovement; // the player's health: its death stops the steering
    float rangeAttack = 0;            // configured per enemy, world units
    float distance = 0;               // last measured distance to transPlayer
    Vector3 direction;                // last steering direction
    Ref<Transform> pointCenter;       // own PartNames::kCenterPoint
    bool inRanger = true;             // nothing measured yet counts as in range
    bool switchDirec = false;         // a turn-away steers (its first 1.5 s)
    bool moveBackward = false;        // turn-away phase 1: straight away
    bool move90 = false;              // turn-away phase 2: minor component mirrored
    bool modeBoxer = false;
    bool callStart = false;
    bool blockSwitch = false;         // no new turn-away until 5.5 s after one starts

    // The start-up: on first update, and called directly by spawners before
    // the enemy is ever active. Only the first call has an effect.
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Requests a turn-away; ignored while one runs or switching is blocked.
    void switchDirection() override;

    // The turn-away's steering: away in phase 1, the smaller component
    // negated in phase 2.
    static Vector3 turnAway(Vector3 toward, bool backward, bool mirrored);

private:
    Task delay_swithDirection();
    Coroutine turning_;
};

}  // namespace flail
