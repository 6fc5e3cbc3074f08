/*
 * Prepares its supply on waking, then answers each request with one enemy until count reaches
 * maxEnemy; a later request declares the win instead, unless the level is lost.
 */
#include "match/VikingSpawnEnemy.h"

#include "match/EnemiesManager.h"
#include "state/BadLogic.h"

namespace flail {

void VikingSpawnEnemy::Awake() {
    createSupply(false);
    if (!Instance_) Instance_ = this;
}

void VikingSpawnEnemy::_GetEnemy(Vector3 pos) {
    if (blocked) return;
    if (count >= maxEnemy) {
        if (!BadLogic::lose && EnemiesManager::Instance) EnemiesManager::Instance->declareWin();
        return;
    }
    bringIn(pos);
}

}  // namespace flail

using flail::VikingSpawnEnemy;
FLAIL_COMPONENT(VikingSpawnEnemy) { flail::describeSpawnerFields(type); }
