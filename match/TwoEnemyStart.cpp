#include "match/TwoEnemyStart.h"

#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void TwoEnemyStart::Awake() {
    enemies.clear();
    for (GameObject* go : FindGameObjectsWithTag("Enemy")) enemies.emplace_back(go);
    enemyCount = static_cast<int32_t>(enemies.size());
    // Such scenes hold at least two; fewer is an authoring slip, left as found.
    if (enemies.size() < 2) return;
    enemies[0]->SetActive(true);
    enemies[1]->SetActive(false);
}

}  // namespace flail

using flail::TwoEnemyStart;
FLAIL_COMPONENT(TwoEnemyStart) {}
