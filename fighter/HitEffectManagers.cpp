/*
 * Passes each hit or death position on to the effect pool `ob` of the manager concerned. A manager
 * publishes itself through Instance when it starts or wakes, so callers have to test Instance
 * first; `ob` is used without a test and must be configured.
 */
#include "fighter/HitEffectManagers.h"

#include "platform/scene/TypeRegistry.h"
#include "state/SoundManager.h"

namespace flail {

void HitCircleManager::playHit(Vector3 pos) { ob->_ChooseEffect(pos); }

void HitSmokeManager::Start() {
    Instance = this;
    posLate = Vector3::zero();
}

void HitSmokeManager::playEffect(Vector3 pos) {
    // Tested before anything plays, and posLate moves only when smoke does. Until the first smoke
    // the distance is measured from the world origin.
    if (Vector3::Distance(pos, posLate) <= 1) return;
    ob->_ChooseEffect(pos);
    // A scene without a sound manager still smokes and keeps the throttle.
    if (SoundManager::Instance) SoundManager::Instance->playClipHit();
    posLate = pos;
}

void HitBurstManager::play(Vector3 pos) { ob->_ChooseEffect(pos); }
void DeathBurstManager::play(Vector3 pos) { ob->_ChooseEffect(pos); }
void DeathRingManager::play(Vector3 pos) { ob->_ChooseEffect(pos); }

}  // namespace flail

using namespace flail;
FLAIL_COMPONENT(HitCircleManager) { type.field("ob", &HitCircleManager::ob); }
FLAIL_COMPONENT(HitSmokeManager) { type.field("ob", &HitSmokeManager::ob); }
FLAIL_COMPONENT(HitBurstManager) { type.field("ob", &HitBurstManager::ob); }
FLAIL_COMPONENT(DeathBurstManager) { type.field("ob", &DeathBurstManager::ob); }
FLAIL_COMPONENT(DeathRingManager) { type.field("ob", &DeathRingManager::ob); }
