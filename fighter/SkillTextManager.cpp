/*
 * Start builds the title pool Gos under this object, and playEffect hands that pool to the
 * stacking helper with the position flattened to z = 0.
 */
#include "fighter/SkillTextManager.h"

#include "fighter/EffectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void SkillTextManager::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void SkillTextManager::playEffect(Vector3 pos, std::string txt) {
    showStackedTitle(Gos, {pos.x, pos.y, 0}, std::move(txt));
}

}  // namespace flail

using flail::SkillTextManager;
FLAIL_COMPONENT(SkillTextManager) {
    type.field("pref", &SkillTextManager::pref);
    type.field("maxNum", &SkillTextManager::maxNum);
}
