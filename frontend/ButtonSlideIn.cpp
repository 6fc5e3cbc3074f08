#include "frontend/ButtonSlideIn.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void ButtonSlideIn::Start() {
    // Only the first two slide; a shorter list is a scene error, skipped here.
    for (size_t i = 0; i < std::min<size_t>(2, btns.size()); ++i)
        if (Transform* btn = btns[i]) Tween::moveLocalX(*btn, 0, 1);
}

}  // namespace flail

using flail::ButtonSlideIn;
FLAIL_COMPONENT(ButtonSlideIn) { type.field("btns", &ButtonSlideIn::btns); }
