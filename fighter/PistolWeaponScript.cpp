/*
 * While the gun is held, Update adds up scaled time and starts a shot coroutine when the timer
 * passes timeShoot; _Shoot starts the same coroutine without touching the timer. A shot pushes the
 * weapon one way, waits 0.8 seconds, pushes it the other way with the flash on, and sends its
 * bullet 0.1 seconds later.
 */
#include "fighter/PistolWeaponScript.h"

#include "fighter/BulletPoolingManager.h"
#include "fighter/StickWeaponScript.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void PistolWeaponScript::Start() {
    showMuzzle(false);
    // Drawn once per gun, so one gun keeps a steady interval while several guns drift apart.
    timeShoot = Random::Range(1.2f, 1.6f);
}

void PistolWeaponScript::Update() {
    // A gun lying free never fires; its timer waits for the next holder.
    if (!Stick || !Stick->used) return;
    timer += Time::deltaTime();
    if (timer > timeShoot) {
        StartCoroutine(delay_muzzShoot());
        timer = 0;
    }
}

void PistolWeaponScript::_Shoot() { StartCoroutine(delay_muzzShoot()); }

void PistolWeaponScript::showMuzzle(bool shown) {
    if (sprMuzz) sprMuzz->gameObject().SetActive(shown);
}

void PistolWeaponScript::fireOne() {
    if (!BulletPoolingManager::Instance || !posStart || !posEnd) return;
    Vector3 from = posStart->position();
    Vector3 to = posEnd->position();
    // The vector is not normalised: its length is the planar distance between the two points.
    BulletPoolingManager::Instance->_ChooseBullet(from, {to.x - from.x, to.y - from.y, 0});
}

Task PistolWeaponScript::delay_muzzShoot() {
    Vector2 d;
    if (posDirectionAdForce) d = Vector2(posDirectionAdForce->position()) - Vector2(transform().position());
    // A weaker push against d comes first, at part ratio 0.2; the one along d follows after the
    // wait at 0.4.
    if (Stick) Stick->addFoce_Pistol_01(-d);
    co_await WaitForSeconds(0.8f);
    if (Stick) Stick->addFoce_Pistol(d);
    showMuzzle(true);
    co_await WaitForEndOfFrame{};
    if (BulletPoolingManager::Instance) BulletPoolingManager::Instance->playSound();
    co_await WaitForSeconds(0.1f);
    fireOne();
    // The first bullet of a burst has already left. delay_mac10 adds two more at 0.1 second steps
    // and takes over hiding the flash, which therefore spans the burst.
    if (MAC10) StartCoroutine(delay_mac10());
    else showMuzzle(false);
}

Task PistolWeaponScript::delay_mac10() {
    co_await WaitForSeconds(0.1f);
    fireOne();
    co_await WaitForSeconds(0.1f);
    fireOne();
    co_await WaitForSeconds(0.1f);
    showMuzzle(false);
}

}  // namespace flail

using flail::PistolWeaponScript;
FLAIL_COMPONENT(PistolWeaponScript) {
    type.field("MAC10", &PistolWeaponScript::MAC10);
    type.field("Stick", &PistolWeaponScript::Stick);
    type.field("sprMuzz", &PistolWeaponScript::sprMuzz);
    type.field("posStart", &PistolWeaponScript::posStart);
    type.field("posEnd", &PistolWeaponScript::posEnd);
    type.field("posDirectionAdForce", &PistolWeaponScript::posDirectionAdForce);
    type.operation("_Shoot", &PistolWeaponScript::_Shoot);
}
