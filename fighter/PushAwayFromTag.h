#pragma once
// Pushes a body part away from objects of one tag that touch it.
#include <string>

#include "platform/physics/Physics2D.h"

namespace flail {

class PushAwayFromTag : public Component {
public:
    Ref<Rigidbody2D> rg2d;
    std::string nameTag;  // configured: tag of the objects that push
    float power = 0;      // configured: force magnitude

    void Start() override;
    void OnCollisionEnter2D(Collision2D& collision) override;
    void add_Force(Vector2 direction, float ratio);
};

}  // namespace flail
