#include "fighter/HitTitlePool.h"

#include "fighter/EffectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void HitTitlePool::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void HitTitlePool::playEffect(Vector3 pos, std::string txt) {
    showStackedTitle(Gos, {pos.x, pos.y, 0}, std::move(txt));
}

}  // namespace flail

using flail::HitTitlePool;
FLAIL_COMPONENT(HitTitlePool) {
    type.field("pref", &HitTitlePool::pref);
    type.field("maxNum", &HitTitlePool::maxNum);
}
