#pragma once
// A headless engine on the virtual clock, pointed at a small test project, and
// Recorder, a component that writes down every hook it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/Template.h"
#include "support/FlailTest.h"

namespace flail::test {

// Every hook call as "label:Hook", in order.
std::vector<std::string>& events();
std::vector<std::string> eventsOf(const std::string& label);

class Recorder : public Component {
public:
    std::string label;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    float value = 0;
    int pings = 0;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void ping() { ++pings; note("ping"); }
    void note(const std::string& hook) { events().push_back((label.empty() ? name() : label) + ":" + hook); }
};

class EngineTest : public FlailTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Scene& scene() { return engine->scene(); }
    void frames(int n) { for (int i = 0; i < n; ++i) engine->tick(); }
    // Builds scene data (an {"objects": [...]} document) into the live scene.
    GameObject* build(const std::string& json);
    std::string buildError(const std::string& json);

    std::unique_ptr<Engine> engine;
};

}  // namespace flail::test
