/*
 * Applies a single force to its own body whenever an object with the configured tag starts
 * touching it.
 */
#include "fighter/PushAwayFromTag.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void PushAwayFromTag::Start() { rg2d = GetComponent<Rigidbody2D>(); }

void PushAwayFromTag::OnCollisionEnter2D(Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(nameTag) || collision.contacts.empty()) return;
    Vector2 direction = Vector2(collision.gameObject->transform().position()) - collision.contacts[0].point;
    add_Force(direction, 1);
}

void PushAwayFromTag::add_Force(Vector2 direction, float ratio) {
    // Normalizing leaves the distance out: power 200 and ratio 0.5 give a force of 100 near or
    // far.
    if (rg2d) rg2d->AddForce(direction.normalized() * power * ratio);
}

}  // namespace flail

using flail::PushAwayFromTag;
FLAIL_COMPONENT(PushAwayFromTag) {
    type.field("nameTag", &PushAwayFromTag::nameTag);
    type.field("power", &PushAwayFromTag::power);
}
