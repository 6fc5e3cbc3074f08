/*
 * Runs a held gun's firing cycle. Update counts time and starts a coroutine that pushes the weapon
 * twice, shows the flash, plays the sound and takes a bullet from BulletPool. _Shoot starts the
 * same sequence at once, without the held check or a timer reset.
 */
#include "fighter/Gun.h"

#include "fighter/BulletPool.h"
#include "fighter/MeleeWeapon.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void Gun::Start() {
    showMuzzle(false);
    timeShoot = Random::Range(1.2f, 1.6f);
}

void Gun::Update() {
    // A gun lying free never fires; its timer waits for the next holder.
    if (!Stick || !Stick->used) return;
    timer += Time::deltaTime();
    if (timer > timeShoot) {
        StartCoroutine(delay_muzzShoot());
        timer = 0;
    }
}

void Gun::_Shoot() { StartCoroutine(delay_muzzShoot()); }

void Gun::showMuzzle(bool shown) {
    if (sprMuzzle) sprMuzzle->gameObject().SetActive(shown);
}

void Gun::fireOne() {
    if (!BulletPool::Instance || !posStart || !posEnd) return;
    Vector3 from = posStart->position();
    Vector3 to = posEnd->position();
    // Only the angle counts: Bullet turns it into a rotation and flies at its own moveSpeed,
    // however far apart the two points are.
    BulletPool::Instance->_ChooseBullet(from, {to.x - from.x, to.y - from.y, 0});
}

// The bullet leaves about 0.9 scaled seconds after the start: 0.8 before the flash, then 0.1 more.
Task Gun::delay_muzzShoot() {
    Vector2 d;
    if (posDirectionAdForce) d = Vector2(posDirectionAdForce->position()) - Vector2(transform().position());
    if (Stick) Stick->addFoce_Pistol_01(-d);
    co_await WaitForSeconds(0.8f);
    if (Stick) Stick->addFoce_Pistol(d);
    showMuzzle(true);
    co_await WaitForEndOfFrame{};
    if (BulletPool::Instance) BulletPool::Instance->playSound();
    co_await WaitForSeconds(0.1f);
    fireOne();
    // A burst keeps the flash lit, and delay_mac10 hides it after two more bullets, three in all.
    if (MAC10) StartCoroutine(delay_mac10());
    else showMuzzle(false);
}

Task Gun::delay_mac10() {
    co_await WaitForSeconds(0.1f);
    fireOne();
    co_await WaitForSeconds(0.1f);
    fireOne();
    co_await WaitForSeconds(0.1f);
    showMuzzle(false);
}

}  // namespace flail

using flail::Gun;
FLAIL_COMPONENT(Gun) {
    type.field("MAC10", &Gun::MAC10);
    type.field("Stick", &Gun::Stick);
    type.field("sprMuzzle", &Gun::sprMuzzle);
    type.field("posStart", &Gun::posStart);
    type.field("posEnd", &Gun::posEnd);
    type.field("posDirectionAdForce", &Gun::posDirectionAdForce);
    type.operation("_Shoot", &Gun::_Shoot);
}
