/*
 * Moves a tracked point between two parents, the fighter's head and the body it started under.
 * Start has to run first, since it records both; the two operations then reparent the point and
 * set a fixed local offset.
 */
#include "fighter/TrackedPointOnDeath.h"

#include "fighter/BodyPartNames.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void TrackedPointOnDeath::Start() {
    // Kept from the start, because after a death the current parent is the head.
    _parent = transform().parent();
    if (_parent) headPlayer = _parent->Find(PartNames::kHead);
}

void TrackedPointOnDeath::_findParentHead() {
    transform().SetParent(headPlayer.get());
    transform().setLocalPosition({0, 0, 0});
}

void TrackedPointOnDeath::findParentPlayer() {
    transform().SetParent(_parent.get());
    transform().setLocalPosition({0, -2.71f, 0});
}

}  // namespace flail

using flail::TrackedPointOnDeath;
FLAIL_COMPONENT(TrackedPointOnDeath) {
    type.operation("_findParentHead", &TrackedPointOnDeath::_findParentHead);
    type.operation("findParentPlayer", &TrackedPointOnDeath::findParentPlayer);
}
