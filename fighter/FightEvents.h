#pragma once
// What a fighter tells the level it fights in. The fighter knows nothing of
// the camera, the roster, the HUD or the screens above it: each of them, as
// it becomes the level's, registers here what it does at these moments. A
// hook nobody registered does nothing; a new match clears them all.
#include <functional>

#include "platform/core/Math.h"
#include "state/Hooks.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Transform;

struct FightEvents {
    // A body part took a damaging strike (the slow-motion controller slows time).
    static inline std::function<void()> struck;
    // The player's health changed by a strike; `left` is the share left (the
    // booster bar offers the health booster at 65 % or less).
    static inline std::function<void(float left)> playerHurt;
    // A fighter died, before anything else of its death (slow motion).
    static inline std::function<void()> died;
    // The player died (the roster takes back a win declared in this same frame).
    static inline std::function<void()> playerDied;
    // A level enemy died at `where` (the roster pays the kill, may declare the win).
    static inline std::function<void(Vector3 where)> enemyDied;
    // The dead fighter's centre point is no longer worth following (the camera).
    static inline std::function<void(const Transform* centre)> fell;
    // The player lost: at once (the HUD's result title), and five real
    // seconds later (the lose screen).
    static inline std::function<void()> playerLost, loseScreenDue;
    // A second after a level enemy died (the roster's reserve comes in).
    static inline std::function<void()> reserveDue;
    // A real second after an endless-run enemy died (the next one comes in).
    static inline std::function<void()> nextEndlessEnemyDue;
    // The player's revive begins (the camera glides) and is over (the HUD shows again).
    static inline std::function<void()> reviveStarted, reviveEnded;

    FLAIL_RESET_ON_NEW_MATCH(struck, playerHurt, died, playerDied, enemyDied, fell, playerLost, loseScreenDue,
                             reserveDue, nextEndlessEnemyDue, reviveStarted, reviveEnded);
};

}  // namespace flail
