#include "progression/TextCoinManager.h"

#include "fighter/EffectPool.h"
#include "fighter/TitleSkillEffect.h"
#include "platform/TypeRegistry.h"

namespace flail {

void TextCoinManager::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void TextCoinManager::playEffect(Vector3 pos, const std::string& text) {
    int i = firstIdle(Gos);
    if (i < 0) return;  // every text is in use: this kill shows none
    GameObject& title = *Gos[size_t(i)];
    // Texts shown at once stack downwards, half a unit each.
    title.transform().setPosition({pos.x, pos.y - 0.5f * float(i), pos.z});
    title.SetActive(true);
    if (auto* effect = title.GetComponent<TitleSkillEffect>()) effect->SetText(text);
}

}  // namespace flail

using flail::TextCoinManager;
FLAIL_COMPONENT(TextCoinManager) {
    type.field("pref", &TextCoinManager::pref);
    type.field("maxNum", &TextCoinManager::maxNum);
}
