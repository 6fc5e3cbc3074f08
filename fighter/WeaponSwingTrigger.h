#pragma once
// On a trigger inside a weapon: swings the weapon toward an opposing trigger
// zone that comes near. Held or not: a free weapon follows the side it last
// had (never held: the enemies' side, so it leaps at the player's zone).
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class MeleeWeapon;

class WeaponSwingTrigger : public Component {
public:
    Ref<MeleeWeapon> stick;  // the weapon, on this object or above it
    std::string zoneTag;              // the zone tag it reacts to

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace flail
