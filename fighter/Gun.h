#pragma once
// A gun: a melee weapon that, while held, fires on its own every `timeShoot`
// scaled seconds, kicking its holder back; a MAC10 fires three-round bursts.
#include "platform/render/Render.h"
#include "platform/scene/Component.h"

namespace flail {

class MeleeWeapon;

class Gun : public Component {
public:
    bool MAC10 = false;                  // configured
    Ref<MeleeWeapon> Stick;        // configured: the gun's own weapon component
    Ref<SpriteRenderer> sprMuzzle;         // configured: muzzle flash
    float timer = 0;                     // scaled seconds held since the last shot began
    float timeShoot = 1;                 // chosen on the first update
    Ref<Transform> posStart;             // configured: the muzzle
    Ref<Transform> posEnd;               // configured: a point ahead of the muzzle
    Ref<Transform> posDirectionAdForce;  // configured: sets the recoil direction
    bool shooted = false;                // declared, unused

    void Start() override;
    void Update() override;
    void _Shoot();

    Task delay_muzzShoot();
    Task delay_mac10();

private:
    void showMuzzle(bool shown);
    void fireOne();
};

}  // namespace flail
