/*
 * Answers a collision with an object tagged nameTag by one force on its own Rigidbody2D.
 */
#include "fighter/BodyScript.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void BodyScript::Start() { rg2d = GetComponent<Rigidbody2D>(); }

void BodyScript::OnCollisionEnter2D(Collision2D& collision) {
    // An empty contact list has to be rejected, since the first contact point is read below.
    if (!collision.gameObject || !collision.gameObject->CompareTag(nameTag) || collision.contacts.empty()) return;
    Vector2 direction = Vector2(collision.gameObject->transform().position()) - collision.contacts[0].point;
    add_Force(direction, 1);
}

void BodyScript::add_Force(Vector2 direction, float ratio) {
    // Normalizing makes the distance irrelevant: power 10 and ratio 0.6 give a force of 6 for near
    // and far objects alike.
    if (rg2d) rg2d->AddForce(direction.normalized() * power * ratio);
}

}  // namespace flail

using flail::BodyScript;
FLAIL_COMPONENT(BodyScript) {
    type.field("nameTag", &BodyScript::nameTag);
    type.field("power", &BodyScript::power);
}
