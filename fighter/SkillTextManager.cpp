#include "fighter/SkillTextManager.h"

#include "fighter/EffectPool.h"
#include "fighter/TitleSkillEffect.h"
#include "platform/TypeRegistry.h"

namespace flail {

void SkillTextManager::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void SkillTextManager::playEffect(Vector3 pos, std::string txt) {
    int i = firstIdle(Gos);
    if (i < 0) return;
    GameObject& title = *Gos[size_t(i)];
    title.transform().setPosition({pos.x, pos.y - 0.5f * float(i), 0});
    title.SetActive(true);
    if (auto* effect = title.GetComponent<TitleSkillEffect>()) effect->SetText(std::move(txt));
}

}  // namespace flail

using flail::SkillTextManager;
FLAIL_COMPONENT(SkillTextManager) {
    type.field("pref", &SkillTextManager::pref);
    type.field("maxNum", &SkillTextManager::maxNum);
}
