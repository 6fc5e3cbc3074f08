#pragma once
// The physics subsystem: one Box2D world per engine, stepped once per fixed
// physics step. Every run installs it; tests add it to their own Engine.
#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"

namespace flail {

namespace physics {
class World;
}

class PhysicsWorld : public Subsystem {
public:
    // Gravity, solver iterations and ignored layer pairs come from the
    // "physics" section of the project settings.
    PhysicsWorld();
    ~PhysicsWorld() override;

    void physicsStep(float dt) override;

    // For reports and tests: Box2D bodies of Rigidbody2D components (static
    // colliders' holders not counted) and joints in the world.
    int bodyCount() const;
    int jointCount() const;
    long long steps() const;
    // Wall seconds spent inside Box2D's own step since the world was made: the
    // yardstick for what the rest of a frame costs.
    double box2dSeconds() const;
    // A hash of every body's position, angle and velocities, in creation order.
    uint64_t poseHash() const;

private:
    std::unique_ptr<physics::World> world_;
};

}  // namespace flail
