/*
 * While not blocked, a request brings in one enemy until count reaches maxEnemy; from then on it
 * declares the win through the roster, unless MatchFlags::lose is set.
 */
#include "match/WaveSpawner.h"

#include "match/Roster.h"
#include "state/MatchFlags.h"

namespace flail {

void WaveSpawner::Awake() {
    createSupply(false);
    if (!Instance_) Instance_ = this;
}

void WaveSpawner::_GetEnemy(Vector3 pos) {
    if (blocked) return;
    if (count >= maxEnemy) {
        if (!MatchFlags::lose && Roster::Instance) Roster::Instance->declareWin();
        return;
    }
    bringIn(pos);
}

}  // namespace flail

using flail::WaveSpawner;
FLAIL_COMPONENT(WaveSpawner) { flail::describeSpawnerFields(type); }
