#pragma once
// Builds scene data (an {"objects": [...]} document) into a live scene, as the
// fixtures of the engine, physics and game tests all do. Returns the first root.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/SceneBuilder.h"
#include "platform/scene/Scene.h"

namespace flail::test {

inline GameObject* buildInto(Scene& scene, const std::string& json) {
    BuildResult r = SceneBuilder::buildSceneData("test.json", json, scene);
    EXPECT_EQ(r.error, "");
    if (!r.error.empty() || r.roots.empty()) return nullptr;
    GameObject* first = r.roots.front();
    scene.adopt(std::move(r.objects), r.roots);
    return first;
}

}  // namespace flail::test
