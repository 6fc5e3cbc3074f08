#include "fighter/Bullet.h"

#include <cmath>

#include "fighter/BulletPool.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void Bullet::SetOnStart(Vector3 pos, Vector3 direction) {
    transform().setPosition(pos);
    transform().setRotation(std::atan2(direction.y, direction.x) * 180 / 3.1415927f);
    shooted = true;
    struck_ = false;
    flown = 0;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->setAngularVelocity(0);
        body->setVelocity(transform().right() * moveSpeed);
    }
}

void Bullet::Update() {
    if (!shooted) return;
    flown += Time::deltaTime();
    Vector2 at(transform().position());
    BulletPool* pool = BulletPool::Instance.get();
    if (flown > lifeTime || (pool && !pool->inArena(at))) {
        gameObject().SetActive(false);
        return;
    }
    // Once it has struck something the physics alone moves it: driven on, it
    // would go on shoving what it struck.
    if (struck_) return;
    // Flown by the physics rather than stepped along, so that it cannot pass
    // through a thin limb between two frames.
    Vector2 velocity = transform().right() * moveSpeed;
    if (auto* body = GetComponent<Rigidbody2D>()) body->setVelocity(velocity);
    else transform().setPosition(Vector3(at + velocity * Time::deltaTime()));
}

void Bullet::stopAt(const GameObject& other) {
    if (other.CompareTag("platform")) gameObject().SetActive(false);
}

void Bullet::OnTriggerEnter2D(Collider2D& other) { stopAt(other.gameObject()); }

void Bullet::OnCollisionEnter2D(Collision2D& collision) {
    struck_ = true;
    if (collision.gameObject) stopAt(*collision.gameObject);
}

void Bullet::OnDisable() { shooted = false; }

}  // namespace flail

using flail::Bullet;
FLAIL_COMPONENT(Bullet) {
    type.field("moveSpeed", &Bullet::moveSpeed);
    type.field("lifeTime", &Bullet::lifeTime);
}
