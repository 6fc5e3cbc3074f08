/*
 * Two operations, registered by name so that an animation event can call them, switch off the
 * component's own object or its parent; an object without a parent is left as it is.
 */
#include "progression/EventAnimBasic.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void EventAnimBasic::disableGo() { gameObject().SetActive(false); }

void EventAnimBasic::disableGoParent() {
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

}  // namespace flail

using flail::EventAnimBasic;
FLAIL_COMPONENT(EventAnimBasic) {
    type.operation("disableGo", &EventAnimBasic::disableGo);
    type.operation("disableGoParent", &EventAnimBasic::disableGoParent);
}
