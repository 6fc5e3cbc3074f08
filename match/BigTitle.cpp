#include "match/BigTitle.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void BigTitle::Start() {
    // Hidden until the first text; a title that starts hidden and is shown by
    // its first text ("3") must keep that text.
    if (txtNumber && !textSet_) txtNumber->gameObject().SetActive(false);
}

void BigTitle::setText(const std::string& text) {
    if (!txtNumber) return;
    textSet_ = true;
    txtNumber->setText(text);
    txtNumber->gameObject().SetActive(true);
    if (anim) anim->Restart();
}

std::string BigTitle::shown() const {
    if (!txtNumber || !gameObject().activeInHierarchy() || !txtNumber->gameObject().activeInHierarchy()) return "";
    return txtNumber->text;
}

}  // namespace flail

using flail::BigTitle;
FLAIL_COMPONENT(BigTitle) {
    type.field("txtNumber", &BigTitle::txtNumber);
    type.field("anim", &BigTitle::anim);
}
