#pragma once
// The enemy roster of a fight scene: shows the first enemy, keeps a second one
// in reserve when the scene holds exactly two, pays each kill in coins and
// declares the win when the last level enemy is dead.
#include <cstdint>
#include <vector>

#include "camera/EnemyLineUp.h"
#include "platform/core/Math.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

// Its `enemies` are the line-up the follow camera tracks.
class Roster : public EnemyLineUp {
public:
    // The roster of the current scene: the last one enabled.
    static inline Ref<Roster> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    // The reserve enemy (the second of exactly two, otherwise the first) and
    // the first enemy; the fighters' health and the enemy driver read them.
    static inline Ref<GameObject> secondEnemy;
    static inline Ref<GameObject> firstEnemy;
    FLAIL_RESET_ON_NEW_MATCH(secondEnemy, firstEnemy);
    // Level enemies killed in this process (for the run report).
    static inline int32_t killsThisRun = 0;
    FLAIL_RESET_ON_NEW_MATCH(killsThisRun);

    int32_t numTotalEnemy = 0;                  // level enemies not yet dead; may go below 0
    bool endlessMode = false;                   // the endless spawner handles kills instead
    bool modeTwoPlayer = false;                      // two-player level: result text instead of "WIN!"
    bool SpawnSmooth = false;                   // configured: the last kill asks the wave spawner
    int32_t coinTemp = 0;                       // coins paid for the next kill
    std::vector<Ref<GameObject>> emiesFindNew;  // what the last findEnemies saw

    void OnEnable() override;
    void Awake() override;
    void Start() override;

    // A level enemy died at `pos`.
    void removeEnemy_(Vector3 pos);
    // The win sequence; the wave spawner starts it too.
    Task delayOnWin();
    // Sets the win flag and starts the win sequence.
    void declareWin();
    // The kill-all mission's answer: the level has been won.
    bool killAllEnemy() const;
    void findEnemies();
    // Kills every enemy seen by the last findEnemies that is still alive.
    void deleteAllEnemy();
    // The win was declared in this frame: a player dying in the same frame
    // takes it back, since the player's death is resolved first.
    bool wonThisFrame() const;
    void takeBackWin();

private:
    // Registers what the roster does when a fighter dies.
    static void listenToTheFight();
    long long winFrame_ = -1;
    Coroutine winSequence_;
};

// Living "Enemy"-tagged fighters in the scene (active, not dead).
int32_t enemiesAlive();

}  // namespace flail
