/*
 * Starts a weapon's swing when a zone of the opposing side enters this trigger. A weapon whose
 * attacked flag is set ignores new zones.
 */
#include "fighter/WeaponSwingTrigger.h"

#include "fighter/MeleeWeapon.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void WeaponSwingTrigger::Start() { stick = GetComponentInParent<MeleeWeapon>(); }

void WeaponSwingTrigger::OnTriggerEnter2D(Collider2D& k) {
    if (!stick || stick->attacked) return;
    // Worked out on each entry, since the weapon's side can change; a configured value is
    // overwritten.
    zoneTag = stick->ofPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    if (!k.CompareTag(zoneTag)) return;
    Vector2 here(transform().position());
    // The direction runs from trigger to zone: from (3, 2) to (5, 2) it is (2, 0).
    stick->attack_Stick(Vector2(k.transform().position()) - here, here);
}

}  // namespace flail

using flail::WeaponSwingTrigger;
FLAIL_COMPONENT(WeaponSwingTrigger) { type.field("zoneTag", &WeaponSwingTrigger::zoneTag); }
