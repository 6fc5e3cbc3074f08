/*
 * Registers the fighter's configuration fields under string names, with no behaviour of its own; a
 * field added to the class needs a line here to be registered too.
 */
#include "fighter/SetupScript.h"

#include "platform/scene/TypeRegistry.h"

using flail::SetupScript;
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
