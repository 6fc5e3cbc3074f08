/*
 * Looks up the printable name of an attack kind and registers the component that carries the kind.
 */
#include "fighter/AttackKind.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

std::string_view nameOf(TYPE_ATTACK type) {
    static const auto names = EnumNames<TYPE_ATTACK>::names();  // looked up on every hit
    // A negative value becomes a huge index, so one comparison catches both ends; 14 also gives
    // "UNKNOWN".
    auto index = static_cast<size_t>(type);
    return index < names.size() ? names[index] : std::string_view("UNKNOWN");
}

}  // namespace flail

using flail::AttackKind;
FLAIL_COMPONENT(AttackKind) { type.field("attackKind", &AttackKind::attackKind); }
