#pragma once
// A headless engine with the physics world, stepping exactly one physics step
// per frame, and ContactLog, a component that writes down every report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FlailTest.h"

namespace flail::test {

class ContactLog : public Component {
public:
    struct Entry {
        std::string hook;   // "enter", "stay", "exit", "trigger enter", ...
        std::string other;  // the other collider's object
        Collision2D collision;  // empty for trigger reports
    };
    std::vector<Entry> entries;
    // Runs inside every report, after it is written down.
    std::function<void(const std::string& hook, Collider2D& other)> onReport;

    int count(const std::string& hook) const;
    const Entry* first(const std::string& hook) const;
    std::vector<std::string> hooks() const;

    void OnCollisionEnter2D(Collision2D& c) override { note("enter", c); }
    void OnCollisionStay2D(Collision2D& c) override { note("stay", c); }
    void OnCollisionExit2D(Collision2D& c) override { note("exit", c); }
    void OnTriggerEnter2D(Collider2D& c) override { noteTrigger("trigger enter", c); }
    void OnTriggerStay2D(Collider2D& c) override { noteTrigger("trigger stay", c); }
    void OnTriggerExit2D(Collider2D& c) override { noteTrigger("trigger exit", c); }

private:
    void note(const std::string& hook, Collision2D& c);
    void noteTrigger(const std::string& hook, Collider2D& c);
};

class PhysicsTest : public FlailTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Scene& scene() { return engine->scene(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->tick();
    }
    // A box with a collider; with a Rigidbody2D unless `isStatic`.
    GameObject* box(const std::string& name, Vector2 position, Vector2 size = {1, 1}, bool isStatic = false,
                    Transform* parent = nullptr);
    GameObject* floor(float top = 0);  // a wide static box whose top is at `top`
    // Builds scene data into the live scene; returns the first root.
    GameObject* build(const std::string& json);

    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
};

}  // namespace flail::test
