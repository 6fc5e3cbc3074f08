/*
 * Passes a nearby zone to the weapon's attack_Stick, unless the weapon's attacked flag is set.
 */
#include "fighter/AutoStickAttack.h"

#include "fighter/StickWeaponScript.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void AutoStickAttack::Start() { stick = GetComponentInParent<StickWeaponScript>(); }

void AutoStickAttack::OnTriggerEnter2D(Collider2D& k) {
    if (!stick || stick->attacked) return;
    // Chosen again at each contact, because ofPlayer may have changed since the last one.
    tagg = stick->ofPlayer ? "SLOWTRIGGER" : "SLOW_PLAYER";
    if (!k.CompareTag(tagg)) return;
    Vector2 here(transform().position());
    // The difference points from this trigger toward the zone's centre.
    stick->attack_Stick(Vector2(k.transform().position()) - here, here);
}

}  // namespace flail

using flail::AutoStickAttack;
FLAIL_COMPONENT(AutoStickAttack) { type.field("tagg", &AutoStickAttack::tagg); }
