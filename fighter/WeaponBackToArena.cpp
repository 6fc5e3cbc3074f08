/*
 * Keeps a level's weapons inside a rectangle. Start collects the weapons once, Update tests each
 * position every frame, and bringBack either drops a weapon in use or moves a free one to backAt.
 * A weapon in use therefore takes at least two passes: the drop, then the move.
 */
#include "fighter/WeaponBackToArena.h"

#include "fighter/MeleeWeapon.h"
#include "fighter/PickUpWeapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void WeaponBackToArena::Start() {
    checkedOut = 0;
    weapons.clear();
    // A nunchaku's child stick comes back with its parent.
    for (auto* w : FindObjectsOfType<MeleeWeapon>())
        if (!w->isNunchakuChild) weapons.emplace_back(w);
}

void WeaponBackToArena::Update() {
    // A weapon destroyed since Start leaves an empty Ref, which is skipped.
    for (auto& w : weapons)
        if (w && !inArena(Vector2(w->transform().position()))) bringBack(*w);
}

int WeaponBackToArena::outside() const {
    int n = 0;
    for (auto& w : weapons)
        if (w && !inArena(Vector2(w->transform().position()))) ++n;
    return n;
}

void WeaponBackToArena::bringBack(MeleeWeapon& weapon) {
    if (weapon.used) {
        // Dropped first; the drop kicks it, so it is placed on a later frame.
        if (weapon.pickUp) weapon.pickUp->_freeWeapon();
        else weapon.resetStick();
        return;
    }
    Vector3 at = weapon.transform().position();
    Log::Debug("weapon " + weapon.name() + " back from " + std::to_string(at.x) + "," + std::to_string(at.y));
    weapon.unIgnore = false;
    // With the default bounds, a weapon at x 60 is past 51.5 and lands at (0, -24), 4.5 above the
    // lower edge.
    weapon.transform().setPosition({backAt.x, backAt.y, 0});
    weapon.transform().setRotation(0);
    // Speed left over from the escape would carry the weapon straight out again; bodies on child
    // objects are stopped too.
    for (auto* body : weapon.GetComponentsInChildren<Rigidbody2D>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    ++checkedOut;
}

}  // namespace flail

using flail::WeaponBackToArena;
FLAIL_COMPONENT(WeaponBackToArena) {
    type.field("arenaMin", &WeaponBackToArena::arenaMin);
    type.field("arenaMax", &WeaponBackToArena::arenaMax);
    type.field("backAt", &WeaponBackToArena::backAt);
}
