#include "match/CountdownReadyEffect.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void CountdownReadyEffect::Start() {
    // Hidden until the first text; a title that starts hidden and is shown by
    // its first text ("3") must keep that text.
    if (txtNumber && !textSet_) txtNumber->gameObject().SetActive(false);
}

void CountdownReadyEffect::setText(const std::string& text) {
    if (!txtNumber) return;
    textSet_ = true;
    txtNumber->setText(text);
    txtNumber->gameObject().SetActive(true);
    if (anim) anim->Restart();
}

std::string CountdownReadyEffect::shown() const {
    if (!txtNumber || !gameObject().activeInHierarchy() || !txtNumber->gameObject().activeInHierarchy()) return "";
    return txtNumber->text;
}

}  // namespace flail

using flail::CountdownReadyEffect;
FLAIL_COMPONENT(CountdownReadyEffect) {
    type.field("txtNumber", &CountdownReadyEffect::txtNumber);
    type.field("anim", &CountdownReadyEffect::anim);
}
