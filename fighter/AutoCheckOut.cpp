/*
 * Moves this point between two parents that Start looks up once, while the point still hangs under
 * its original parent.
 */
#include "fighter/AutoCheckOut.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void AutoCheckOut::Start() {
    _parent = transform().parent();
    if (_parent) headPlayer = _parent->Find("HeadPlayer");
}

void AutoCheckOut::_findParentHead() {
    transform().SetParent(headPlayer.get());
    // Set after the parent change because local coordinates are relative to the new parent; zero
    // puts the point exactly on the head.
    transform().setLocalPosition({0, 0, 0});
}

void AutoCheckOut::findParentPlayer() {
    transform().SetParent(_parent.get());
    transform().setLocalPosition({0, -2.71f, 0});
}

}  // namespace flail

using flail::AutoCheckOut;
FLAIL_COMPONENT(AutoCheckOut) {
    type.operation("_findParentHead", &AutoCheckOut::_findParentHead);
    type.operation("findParentPlayer", &AutoCheckOut::findParentPlayer);
}
