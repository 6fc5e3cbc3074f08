/*
 * Turns attack type values into printable names, and registers the fields of both TypeAttack and
 * SetupScript with the type registry.
 */
#include "fighter/TypeAttack.h"

#include "fighter/SetupScript.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

std::string_view nameOf(TYPE_ATTACK type) {
    auto names = EnumNames<TYPE_ATTACK>::names();
    // As a size_t a negative value becomes a huge index, so it fails the same bounds test as one
    // past the end and gives UNKNOWN.
    auto index = static_cast<size_t>(type);
    return index < names.size() ? names[index] : std::string_view("UNKNOWN");
}

}  // namespace flail

using flail::SetupScript;
using flail::TypeAttack;
FLAIL_COMPONENT(TypeAttack) { type.field("typeAttack", &TypeAttack::typeAttack); }
FLAIL_COMPONENT(SetupScript) {
    type.field("colorNormal", &SetupScript::colorNormal);
    type.field("colorHit", &SetupScript::colorHit);
    type.field("coloHitA", &SetupScript::coloHitA);
    type.field("nameLayer_body", &SetupScript::nameLayer_body);
    type.field("timedelay", &SetupScript::timedelay);
    type.field("fix_nameOfLayer", &SetupScript::fix_nameOfLayer);
    type.field("autoAttack", &SetupScript::autoAttack);
    type.field("ratioAttack", &SetupScript::ratioAttack);
}
