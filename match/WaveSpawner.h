#pragma once
// Wave reinforcements of an ordinary level: once the level's own enemies are
// all dead, the roster asks for more, one enemy per request, and the request
// after the last one wins the level.
#include "match/EnemySpawner.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class WaveSpawner : public EnemySpawner {
public:
    // The level's wave spawner: the first one to make its supply.
    static inline Ref<WaveSpawner> Instance_;
    FLAIL_RESET_ON_NEW_MATCH(Instance_);

    void Awake() override;

    // Brings in the next enemy as far from `pos` as the spawn points allow;
    // with none left, wins the level unless it is lost.
    void _GetEnemy(Vector3 pos);
};

}  // namespace flail
