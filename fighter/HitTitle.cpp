#include "fighter/HitTitle.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void HitTitle::SetText(std::string text) {
    txtTitle->setText(std::move(text));
    StartCoroutine(delayHide());
}

Task HitTitle::delayHide() {
    co_await WaitForSeconds(1);
    gameObject().SetActive(false);
    anim->Rebind();
}

}  // namespace flail

using flail::HitTitle;
FLAIL_COMPONENT(HitTitle) {
    type.field("txtTitle", &HitTitle::txtTitle);
    type.field("anim", &HitTitle::anim);
}
