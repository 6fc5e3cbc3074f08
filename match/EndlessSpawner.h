#pragma once
// The endless run's spawner: one enemy after each kill, at the spawn point
// farthest from the player, for as long as the player stands; the HUD counts
// the enemies brought in, which is the run's kill count.
#include "match/EnemySpawner.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class EndlessSpawner : public EnemySpawner {
public:
    // The level's endless spawner: the first one to make its supply.
    static inline Ref<EndlessSpawner> Instance_;
    FLAIL_RESET_ON_NEW_MATCH(Instance_);

    void Start() override;

    // Brings in the next enemy as far from `pos` as the spawn points allow;
    // once the supply is spent a fresh copy is made, since the run only ends
    // with the player's fall.
    void _GetEnemy(Vector3 pos);
};

}  // namespace flail
