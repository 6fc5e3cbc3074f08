#pragma once
// On a body part that can hold a weapon: touching a free weapon takes it up;
// after a drop the part waits two real seconds before it takes another.
#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/scene/Component.h"

namespace flail {

class Health;
class Movement;
class MeleeWeapon;
class BodyPart;

class PickUpWeapon : public Component {
public:
    Ref<PickUpWeapon> Instance;         // this component, handed to the weapon
    bool picked = false;                // holding, or releasing after a drop
    Ref<MeleeWeapon> stickWeapon; // the weapon taken up
    Ref<Rigidbody2D> rg2d;
    Ref<Transform> pointWeapon;         // configured: where a weapon is placed
    std::string layerName;              // the fighter's body layer
    bool ofPlayer = false;
    Ref<Movement> movement;
    Ref<Health> health;
    Ref<BodyPart> swapColor;
    bool isLeft = false;                // configured: selects the weapon's mounting
    Ref<GameObject> triggerFixWeapon;
    bool delayOff = false;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(Collision2D& collision) override { takeUp(collision); }
    void OnCollisionStay2D(Collision2D& collision) override { takeUp(collision); }

    // Shows the weapon-point trigger for half a real second.
    void check_();
    // Starts the release: two real seconds until the part can take up again.
    void resetPickUp();
    // Drops the weapon this part holds (the fighter died).
    void _freeWeapon();
    // Takes up `touched` (a nunchaku by its parent stick) when this part is
    // alive, holds nothing and the weapon is free; returns whether it did.
    bool take(MeleeWeapon& touched);
    // The recorded weapon is still in this part's hand.
    bool holds() const;

private:
    void takeUp(Collision2D& collision);
    Task release();
    Task hideTrigger();
    bool releasing_ = false;
};

}  // namespace flail
