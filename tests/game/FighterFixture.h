#pragma once
// A headless engine with physics, the real project, and helpers to put
// fighters from their templates into a small scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/SceneBuilder.h"
#include "platform/SettingsStore.h"

namespace flail::test {

class FighterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Scene& scene() { return engine->scene(); }
    void frames(int n) { for (int i = 0; i < n; ++i) engine->tick(); }
    // Builds scene data into the live scene (on-creation hooks run).
    GameObject* build(const std::string& json);
    // A level with its GUIManager, then one fighter of `kind` at `position`.
    GameObject* fighter(const std::string& kind, Vector2 position = {0, 0}, bool boxer = false);
    GameObject& part(GameObject& fighterRoot, const std::string& name);

    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
};

}  // namespace flail::test
