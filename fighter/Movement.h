#pragma once
// Moves one fighter: turns the driver's steering input into velocity and
// spin of the main body, applies knock-back pushes, and sets every part's
// gravity by the side of y = 0 the main body is on.
#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/scene/Component.h"

namespace flail {

// A driver that turns its fighter away when a half push lands (the enemy's).
class TurnAwayDriver : public Component {
public:
    // Requests a turn-away; the driver decides whether one may start.
    virtual void switchDirection() = 0;
};

class Movement : public Component {
public:
    Ref<Rigidbody2D> body2d;          // the main body (configured)
    float moveSpeed = 25;             // speed cap per axis and ramp cap
    float h = 0, v = 0;               // steering input
    float angleTemp = 0;              // last steering angle, degrees
    float speedTemp = 0;              // acceleration ramp
    std::vector<Ref<Rigidbody2D>> bodies2d;
    float gravity = 1;                // gravity-scale magnitude of the side rule
    bool isUp = false;
    float power = 0;                  // knock-back force (configured)
    bool isAdded = false;             // steering lock
    bool blocked = false;             // block request
    float timeLockControl = 0;        // one steering-lock period, scaled seconds (configured)
    float speedRo = 1;                // spin factor
    Ref<TurnAwayDriver> enemyMovemet;  // the enemy driver, if any
    bool inranger = false;
    float speedVelocity = 0;          // ramp step
    bool addForceFixAI = false;       // half-push lock
    int countAdd = 0;
    int countAddLate = 0;
    bool delayAddForce = false;       // full-push lock
    bool delayBlock = false;

    void setHV(float hTemp, float vTemp) {
        h = hTemp;
        v = vTemp;
    }

    void Start() override;
    void Update() override;

    // Full knock-back push: takes steering away until a quiet lock period.
    void add_force(Vector2 direction);
    // Half push: steering stays; an enemy driver turns around.
    void add_force_FixAI(Vector2 direction);
    // Gravity by the side of y = 0 the main body is on.
    void checkGravity();
    // Every body's gravity scale to `value`, the main body's to twice that.
    void SetGravity(float value);
    // The movement state of a revived fighter.
    void revivePlayer();

private:
    Task _delayAddForce();
    Task delayAdded();
    Task block();
    Task delay_addForceFixAI();
    void pushMainBody(Vector2 direction, float force);
};

}  // namespace flail
