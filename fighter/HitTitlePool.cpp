/*
 * Makes the pool's copies under this object in Start and passes each request to showTitle with its
 * depth set to 0; before Start the pool is empty.
 */
#include "fighter/HitTitlePool.h"

#include "fighter/EffectPool.h"
#include "fighter/TitleLayout.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void HitTitlePool::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void HitTitlePool::playEffect(Vector3 pos, std::string txt, const GameObject* fighter) {
    showTitle(Gos, {pos.x, pos.y, 0}, std::move(txt), fighter);
}

}  // namespace flail

using flail::HitTitlePool;
FLAIL_COMPONENT(HitTitlePool) {
    type.field("pref", &HitTitlePool::pref);
    type.field("maxNum", &HitTitlePool::maxNum);
}
