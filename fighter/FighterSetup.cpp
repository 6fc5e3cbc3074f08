/*
 * Registers a fighter's settings by name, from hit colours to the auto-attack chance; the
 * component has no behaviour of its own and only holds values for other code to read.
 */
#include "fighter/FighterSetup.h"

#include "platform/scene/TypeRegistry.h"

using flail::FighterSetup;
FLAIL_COMPONENT(FighterSetup) {
    type.field("colorNormal", &FighterSetup::colorNormal);
    type.field("colorHit", &FighterSetup::colorHit);
    type.field("colorHitA", &FighterSetup::colorHitA);
    type.field("nameLayer_body", &FighterSetup::nameLayer_body);
    type.field("timedelay", &FighterSetup::timedelay);
    type.field("fix_nameOfLayer", &FighterSetup::fix_nameOfLayer);
    type.field("autoAttack", &FighterSetup::autoAttack);
    type.field("ratioAttack", &FighterSetup::ratioAttack);
}
