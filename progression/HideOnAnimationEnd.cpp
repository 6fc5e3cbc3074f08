/*
 * Gives animations callable operations that deactivate their own object or its parent.
 */
#include "progression/HideOnAnimationEnd.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void HideOnAnimationEnd::disableGo() { gameObject().SetActive(false); }

// An object at the top of the hierarchy has no parent, so the call then does nothing.
void HideOnAnimationEnd::disableGoParent() {
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

}  // namespace flail

using flail::HideOnAnimationEnd;
FLAIL_COMPONENT(HideOnAnimationEnd) {
    type.operation("disableGo", &HideOnAnimationEnd::disableGo);
    type.operation("disableGoParent", &HideOnAnimationEnd::disableGoParent);
}
