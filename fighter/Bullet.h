#pragma once
// A gun's bullet: flies straight from where it was fired until it strikes
// something, and goes back to its pool (deactivates) when it meets a platform,
// is spent on a body part, leaves the arena, or has flown long enough to cross it.
#include "platform/scene/Component.h"

namespace flail {

class Bullet : public Component {
public:
    float moveSpeed = 40;  // configured: units per scaled second
    bool shooted = false;  // flying
    float lifeTime = 3;    // configured: scaled seconds of flight at most
    float flown = 0;       // scaled seconds since it was fired

    // Places the bullet at `pos`, turned along `direction`, and fires it.
    void SetOnStart(Vector3 pos, Vector3 direction);
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(Collision2D& collision) override;
    void OnDisable() override;

private:
    void stopAt(const GameObject& other);
    bool struck_ = false;  // met a collider since it was fired
};

}  // namespace flail
