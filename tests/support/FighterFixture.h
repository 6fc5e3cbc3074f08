#pragma once
// A headless engine with physics, the real project, and helpers to put
// fighters from their templates into a small scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/SettingsStore.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FlailTest.h"

namespace flail::test {

// A vector as text, for assertion messages.
inline std::string vec(Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

class FighterTest : public FlailTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Scene& scene() { return engine->scene(); }
    void frames(int n) { for (int i = 0; i < n; ++i) engine->tick(); }
    // Builds scene data into the live scene (on-creation hooks run).
    GameObject* build(const std::string& json);
    // A level with its LevelScreens, then one fighter of `kind` at `position`.
    GameObject* fighter(const std::string& kind, Vector2 position = {0, 0}, bool boxer = false);
    GameObject& part(GameObject& fighterRoot, const std::string& name);
    // Moves a whole fighter, at rest, so that its root is at `to`.
    static void place(GameObject& fighterRoot, Vector2 to);
    // A level opens frozen on its briefing: start it as its play control does
    // and wait through the countdown (nothing to do where there is none).
    void startFight();

    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
};

}  // namespace flail::test
