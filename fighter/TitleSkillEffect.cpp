/*
 * Fills the label and starts the one-second hide timer. SetText does not activate the object,
 * which delayHide leaves inactive after every showing.
 */
#include "fighter/TitleSkillEffect.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void TitleSkillEffect::SetText(std::string text) {
    txtTitle->setText(std::move(text));
    StartCoroutine(delayHide());
}

Task TitleSkillEffect::delayHide() {
    co_await WaitForSeconds(1);
    gameObject().SetActive(false);
    anim->Rebind();
}

}  // namespace flail

using flail::TitleSkillEffect;
FLAIL_COMPONENT(TitleSkillEffect) {
    type.field("txtTitle", &TitleSkillEffect::txtTitle);
    type.field("anim", &TitleSkillEffect::anim);
}
