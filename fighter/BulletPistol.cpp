/*
 * SetOnStart places and launches the bullet, Update keeps its speed constant and ends the flight,
 * and a platform hit ends it early. Every ending here is a deactivation, which makes the object
 * idle for its pool again, and OnDisable then clears the flying flag.
 */
#include "fighter/BulletPistol.h"

#include <cmath>

#include "fighter/BulletPoolingManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void BulletPistol::SetOnStart(Vector3 pos, Vector3 direction) {
    transform().setPosition(pos);
    // Direction (0, 1) gives 90 degrees. The velocity is then taken from right(), so the length of
    // direction has no influence on the speed.
    transform().setRotation(std::atan2(direction.y, direction.x) * 180 / 3.1415927f);
    shooted = true;
    flown = 0;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        // A reused bullet may still spin from its last flight, which would bend the path that
        // follows its rotation.
        body->setAngularVelocity(0);
        body->setVelocity(transform().right() * moveSpeed);
    }
}

void BulletPistol::Update() {
    if (!shooted) return;
    flown += Time::deltaTime();
    Vector2 at(transform().position());
    BulletPoolingManager* pool = BulletPoolingManager::Instance.get();
    // Without a pool manager the arena test is skipped and only lifeTime ends the flight.
    if (flown > lifeTime || (pool && !pool->inArena(at))) {
        gameObject().SetActive(false);
        return;
    }
    // Flown by the physics rather than stepped along, so that it cannot pass
    // through a thin limb between two frames.
    Vector2 velocity = transform().right() * moveSpeed;
    // Written every frame, so a speed changed by contact or gravity lasts until the next update at
    // most.
    if (auto* body = GetComponent<Rigidbody2D>()) body->setVelocity(velocity);
    else transform().setPosition(Vector3(at + velocity * Time::deltaTime()));
}

void BulletPistol::stopAt(const GameObject& other) {
    if (other.CompareTag("platform")) gameObject().SetActive(false);
}

void BulletPistol::OnTriggerEnter2D(Collider2D& other) { stopAt(other.gameObject()); }

void BulletPistol::OnCollisionEnter2D(Collision2D& collision) {
    if (collision.gameObject) stopAt(*collision.gameObject);
}

// Covers deactivation from outside as well: a bullet switched on again does nothing until
// SetOnStart fires it.
void BulletPistol::OnDisable() { shooted = false; }

}  // namespace flail

using flail::BulletPistol;
FLAIL_COMPONENT(BulletPistol) {
    type.field("moveSpeed", &BulletPistol::moveSpeed);
    type.field("lifeTime", &BulletPistol::lifeTime);
}
