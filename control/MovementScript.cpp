/*
 * Turns the steering input h and v into spin and per-axis velocity each frame, while pushes and
 * block requests suspend parts of that work through flags. isAdded halts all of Update,
 * delayAddForce halts only the steering velocity, and delayBlock halts both the velocity and the
 * gravity switch at y = 0. Each flag is set together with a coroutine that clears it later, and
 * revivePlayer clears them directly. Start has to run first, because it gathers the bodies
 * SetGravity writes to.
 */
#include "control/MovementScript.h"

#include <cmath>

#include "control/EnemyMovement.h"
#include "core/WaitForRealSeconds.h"
#include "match/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "state/BadLogic.h"

namespace flail {

void MovementScript::Start() {
    rigi2dAll.clear();
    for (Rigidbody2D* body : GetComponentsInChildren<Rigidbody2D>()) rigi2dAll.emplace_back(body);
    enemyMovemet = GetComponent<EnemyMovement>();
    delayAddForce = false;
    checkGravity();
    inranger = false;
    speedRo = 1;
    GUIManager* screens = FindObjectOfType<GUIManager>();
    if (screens && screens->modeBoxer) power += 200;
    moveSpeed = 25;
    // A step of 0 would keep the ramp at zero for good, so 0.1 stands in for it; from 0, that step
    // needs about 250 frames to reach a moveSpeed of 25.
    speedVelocity = BadLogic::speedVelocity == 0 ? 0.1f : BadLogic::speedVelocity;
}

void MovementScript::Update() {
    if (isAdded || !rigi2d) return;
    // Spin: the steering angle, in degrees per second.
    angleTemp = std::atan2(v, h) * 57.29578f;
    // With speedRo at 1, h = 0 and v = 1 spin the body at 90 degrees per second; a centred stick
    // gives an angle of 0 and so no spin.
    rigi2d->setRotation(rigi2d->rotation() + angleTemp * Time::deltaTime() * speedRo);
    // Ramp.
    if (speedTemp < moveSpeed) speedTemp += speedVelocity;
    // Steering velocity; each cap is tested before its addition.
    if (!delayBlock && !inranger && !delayAddForce) {
        Vector2 vel = rigi2d->velocity();
        // One addition may overshoot the cap: at vel.x = 24, h = 1 and speedTemp = 25 the result
        // is 49, and nothing more is added until the speed drops below 25. The velocity is read
        // again afterwards so that the y write keeps the new x.
        if (std::fabs(vel.x) < moveSpeed) rigi2d->setVelocity({vel.x + h * speedTemp, vel.y});
        vel = rigi2d->velocity();
        if (std::fabs(vel.y) < moveSpeed) rigi2d->setVelocity({vel.x, vel.y + v * speedTemp});
    }
    // Gravity by side.
    if (!delayBlock) {
        float y = rigi2d->position().y;
        // isUp limits the gravity write to the frame of a crossing. A y of exactly 0 keeps the
        // previous side here, whereas checkGravity counts it as below.
        if (y > 0 && !isUp) {
            isUp = true;
            SetGravity(-gravity);
        }
        if (y < 0 && isUp) {
            isUp = false;
            SetGravity(gravity);
        }
    }
    // Block request.
    if (blocked) {
        speedTemp = 0;
        blocked = false;
        // A request made during a running block is used up without extending it, though it still
        // resets the ramp.
        if (!delayBlock) {
            StartCoroutine(block());
            delayBlock = true;
        }
    }
}

void MovementScript::checkGravity() {
    if (!rigi2d) return;
    if (rigi2d->position().y > 0) {
        isUp = true;
        SetGravity(-gravity);
    } else {
        isUp = false;
        SetGravity(gravity);
    }
}

void MovementScript::SetGravity(float value) {
    for (auto& body : rigi2dAll)
        if (body) body->gravityScale = value;
    // Doubles the value the loop has just written, so the main body has to be in rigi2dAll. With
    // gravity 1 on the upper side the parts get -1 and the main body -2.
    if (rigi2d) rigi2d->gravityScale = rigi2d->gravityScale * 2;
}

// Scales the old velocity per axis by the unit direction before adding the force: direction (-3,
// 4) becomes (-0.6, 0.8), turning velocity (10, 5) into (-6, 4). Callers check rigi2d beforehand.
void MovementScript::pushMainBody(Vector2 direction, float force) {
    Vector2 d = direction.normalized();
    Vector2 vel = rigi2d->velocity();
    rigi2d->setVelocity({vel.x * d.x, vel.y * d.y});
    speedTemp = 0;
    rigi2d->AddForce(d * force * BadLogic::rangerMoveScript);
}

void MovementScript::add_force(Vector2 direction) {
    if (!delayAddForce && rigi2d) {
        ++countAdd;
        delayAddForce = true;
        pushMainBody(direction, power);
        StartCoroutine(_delayAddForce());
    }
    // The first push starts the lock period and notes the count; later pushes only raise countAdd,
    // which delayAdded compares when the period ends.
    if (!isAdded) {
        isAdded = true;
        countAddLate = countAdd;
        StartCoroutine(delayAdded());
    }
}

void MovementScript::add_force_FixAI(Vector2 direction) {
    if (!addForceFixAI && rigi2d) {
        pushMainBody(direction, power / 2);
        StartCoroutine(delay_addForceFixAI());
        addForceFixAI = true;
    }
    // The driver is told to turn even when the half-push lock has swallowed the push itself.
    if (enemyMovemet) enemyMovemet->switchDirection();
}

Task MovementScript::_delayAddForce() {
    co_await WaitForRealSeconds(0.2f);
    co_await WaitForEndOfFrame{};
    delayAddForce = false;
}

// Releases steering only after a whole period without a new push. With a period of 1 s and pushes
// at 0 and 0.5 s, the counts differ at 1 s, so a second period runs and the lock ends at 2 s.
// Gravity is set again first, since Update did not follow the side meanwhile.
Task MovementScript::delayAdded() {
    co_await WaitForSeconds(timeLockControl);
    if (countAddLate == countAdd) {
        checkGravity();
        isAdded = false;
        countAdd = 0;
        countAddLate = 0;
    } else {
        countAddLate = countAdd;
        StartCoroutine(delayAdded());
    }
}

// Weightless for half a real second; delayBlock keeps Update from writing gravity during that
// time, and checkGravity then picks the side the body has drifted to.
Task MovementScript::block() {
    SetGravity(0);
    co_await WaitForRealSeconds(0.5f);
    checkGravity();
    delayBlock = false;
}

Task MovementScript::delay_addForceFixAI() {
    co_await WaitForRealSeconds(0.5f);
    addForceFixAI = false;
}

void MovementScript::revivePlayer() {
    delayAddForce = false;
    checkGravity();
    speedTemp = 0;
    addForceFixAI = false;
    isAdded = false;
    delayBlock = false;
    speedRo = 1;
    countAdd = 0;
    countAddLate = 0;
}

}  // namespace flail

using flail::MovementScript;
FLAIL_COMPONENT(MovementScript) {
    type.field("rigi2d", &MovementScript::rigi2d);
    type.field("moveSpeed", &MovementScript::moveSpeed);
    type.field("gravity", &MovementScript::gravity);
    type.field("power", &MovementScript::power);
    type.field("blocked", &MovementScript::blocked);
    type.field("timeLockControl", &MovementScript::timeLockControl);
    type.operation("checkGravity", &MovementScript::checkGravity);
    type.operation("revivePlayer", &MovementScript::revivePlayer);
}
