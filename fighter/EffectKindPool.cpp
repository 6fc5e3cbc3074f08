/*
 * Plays effects by waking idle copies from a list filled in Awake, and drops the request when none
 * is idle.
 */
#include "fighter/EffectKindPool.h"

#include "fighter/EffectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void EffectKindPool::initialise() { objectsPool = makePoolCopies(pref, maxObjects, transform()); }

void EffectKindPool::_ChooseEffect(Vector3 pos) {
    int i = firstIdle(objectsPool);
    if (i < 0) return;
    GameObject& effect = *objectsPool[size_t(i)];
    // Placed while still inactive, so the copy does not show for a moment where it last played.
    effect.transform().setPosition(pos);
    effect.transform().SetParent(nullptr);
    effect.SetActive(true);
}

}  // namespace flail

using flail::EffectKindPool;
FLAIL_COMPONENT(EffectKindPool) {
    type.field("pref", &EffectKindPool::pref);
    type.field("maxObjects", &EffectKindPool::maxObjects);
    type.operation("initialise", &EffectKindPool::initialise);
}
