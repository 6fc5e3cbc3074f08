/*
 * Adds the driver's input to the main body's velocity through a growing ramp, spins the body, and
 * flips gravity when it crosses y = 0. Pushes cut in through separate timed locks: a full push
 * stops Update altogether until a lock period passes without another one, while a half push leaves
 * steering on. Start must run first, because it collects the bodies that each gravity change goes
 * to.
 */
#include "fighter/Movement.h"

#include <cmath>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"

namespace flail {

void Movement::Start() {
    bodies2d.clear();
    for (Rigidbody2D* body : GetComponentsInChildren<Rigidbody2D>()) bodies2d.emplace_back(body);
    enemyMovemet = GetComponent<TurnAwayDriver>();
    delayAddForce = false;
    checkGravity();
    inranger = false;
    speedRo = 1;
    if (LevelInPlay::boxer()) power += 200;
    moveSpeed = 25;
    // Zero stands for unset and falls back to 0.1, with which the ramp climbs from 0 to 25 in
    // about 250 updates.
    speedVelocity = MatchFlags::speedVelocity == 0 ? 0.1f : MatchFlags::speedVelocity;
}

void Movement::Update() {
    if (isAdded || !body2d) return;
    // Spin: the steering angle, in degrees per second.
    angleTemp = std::atan2(v, h) * 57.29578f;
    // Input straight up gives 90, so a 0.02 s frame turns the body 1.8 degrees; input to the right
    // gives 0 and no spin.
    body2d->setRotation(body2d->rotation() + angleTemp * Time::deltaTime() * speedRo);
    // Ramp.
    if (speedTemp < moveSpeed) speedTemp += speedVelocity;
    // Steering velocity; each cap is tested before its addition.
    if (!delayBlock && !inranger && !delayAddForce) {
        Vector2 vel = body2d->velocity();
        // An axis at 24 with full input and a full ramp jumps to 49, then gets nothing more until
        // it falls below 25.
        if (std::fabs(vel.x) < moveSpeed) body2d->setVelocity({vel.x + h * speedTemp, vel.y});
        // Read again, or writing y would undo the x just set.
        vel = body2d->velocity();
        if (std::fabs(vel.y) < moveSpeed) body2d->setVelocity({vel.x, vel.y + v * speedTemp});
    }
    // Gravity by side.
    if (!delayBlock) {
        float y = body2d->position().y;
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
        if (!delayBlock) {
            StartCoroutine(block());
            delayBlock = true;
        }
    }
}

void Movement::checkGravity() {
    if (!body2d) return;
    if (body2d->position().y > 0) {
        isUp = true;
        SetGravity(-gravity);
    } else {
        isUp = false;
        SetGravity(gravity);
    }
}

void Movement::SetGravity(float value) {
    for (auto& body : bodies2d)
        if (body) body->gravityScale = value;
    // Doubles what the loop has just written, so body2d must be among bodies2d; otherwise each
    // call would double its old scale again. A value of -1 ends as -2 here.
    if (body2d) body2d->gravityScale = body2d->gravityScale * 2;
}

void Movement::pushMainBody(Vector2 direction, float force) {
    Vector2 d = direction.normalized();
    Vector2 vel = body2d->velocity();
    // Scales each axis by the direction: (10, -4) pushed along (0.6, 0.8) becomes (6, -3.2) before
    // the force is added. Callers have checked body2d.
    body2d->setVelocity({vel.x * d.x, vel.y * d.y});
    speedTemp = 0;
    body2d->AddForce(d * force * MatchFlags::rangerMoveScript);
}

void Movement::add_force(Vector2 direction) {
    if (!delayAddForce && body2d) {
        ++countAdd;
        delayAddForce = true;
        pushMainBody(direction, power);
        StartCoroutine(_delayAddForce());
    }
    if (!isAdded) {
        isAdded = true;
        countAddLate = countAdd;
        StartCoroutine(delayAdded());
    }
}

void Movement::add_force_FixAI(Vector2 direction) {
    if (!addForceFixAI && body2d) {
        pushMainBody(direction, power / 2);
        StartCoroutine(delay_addForceFixAI());
        addForceFixAI = true;
    }
    if (enemyMovemet) enemyMovemet->switchDirection();
}

Task Movement::_delayAddForce() {
    co_await WaitForSecondsRealtime(0.2f);
    co_await WaitForEndOfFrame{};
    delayAddForce = false;
}

Task Movement::delayAdded() {
    co_await WaitForSeconds(timeLockControl);
    // Pushes at 0 s and 0.5 s with a 1 s period: counts 1 and 2 differ at 1 s, so a second period
    // runs and control returns at 2 s.
    if (countAddLate == countAdd) {
        // Update did not watch the side while locked, so gravity is set afresh.
        checkGravity();
        isAdded = false;
        countAdd = 0;
        countAddLate = 0;
    } else {
        countAddLate = countAdd;
        StartCoroutine(delayAdded());
    }
}

Task Movement::block() {
    SetGravity(0);
    co_await WaitForSecondsRealtime(0.5f);
    checkGravity();
    delayBlock = false;
}

Task Movement::delay_addForceFixAI() {
    co_await WaitForSecondsRealtime(0.5f);
    addForceFixAI = false;
}

void Movement::revivePlayer() {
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

using flail::Movement;
FLAIL_COMPONENT(Movement) {
    type.field("body2d", &Movement::body2d);
    type.field("moveSpeed", &Movement::moveSpeed);
    type.field("gravity", &Movement::gravity);
    type.field("power", &Movement::power);
    type.field("blocked", &Movement::blocked);
    type.field("timeLockControl", &Movement::timeLockControl);
    type.operation("checkGravity", &Movement::checkGravity);
    type.operation("revivePlayer", &Movement::revivePlayer);
}
