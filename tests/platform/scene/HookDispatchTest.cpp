// The per-frame hooks reach only the components whose type overrides them,
// in scene order (objects by creation, components by addition), whatever the
// hooks themselves add, enable or take away during the pass.
#include <algorithm>

#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;
using Events = std::vector<std::string>;

namespace {

// Overrides nothing: the passes leave it out.
struct Quiet : Component {};

// Overrides Update through its base only.
struct UpdatesThroughItsBase : Recorder {};

// Frame updates only, labelled; on its first update it runs `act`.
struct Actor : Component {
    std::string label;
    std::function<void()> act;
    void Update() override {
        events().push_back(label + ":Update");
        if (act) std::exchange(act, nullptr)();
    }
};

Actor* actor(GameObject* o, std::string label, std::function<void()> act = nullptr) {
    auto* a = o->AddComponent<Actor>();
    a->label = std::move(label);
    a->act = std::move(act);
    return a;
}

std::vector<std::string> updates() {
    std::vector<std::string> out;
    for (auto& e : events())
        if (e.ends_with(":Update")) out.push_back(e.substr(0, e.size() - 7));
    return out;
}

}  // namespace

using HookDispatchTest = EngineTest;

TEST_F(HookDispatchTest, UpdatesRunInSceneOrderSkippingComponentsWithoutHooks) {
    GameObject* a = scene().CreateObject("A");
    actor(a, "a1");
    a->AddComponent<Quiet>();
    actor(a, "a2");
    scene().CreateObject("B")->AddComponent<Quiet>();
    GameObject* c = scene().CreateObject("C");
    c->AddComponent<UpdatesThroughItsBase>()->label = "c1";
    frames(1);
    events().clear();
    frames(1);
    EXPECT_EQ(updates(), (Events{"a1", "a2", "c1"}));
}

TEST_F(HookDispatchTest, WhatAnUpdateAddsOrTakesAwayLeavesThePassInOrder) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    GameObject* c = scene().CreateObject("C");
    actor(a, "a1");
    // On its first update b1 adds to an earlier object and to its own, creates
    // a new object and destroys C (left out from then on, though it goes only
    // at the end of the frame).
    actor(b, "b1", [&] {
        actor(a, "a-new");
        actor(b, "b-new");
        actor(scene().CreateObject("D"), "d-new");
        Destroy(c);
    });
    actor(b, "b2");
    actor(c, "c1");
    frames(1);
    EXPECT_EQ(updates(), (Events{"a1", "b1", "b2"}));  // the new ones start next frame
    events().clear();
    frames(1);
    EXPECT_EQ(updates(), (Events{"a1", "a-new", "b1", "b2", "b-new", "d-new"}));
}

TEST_F(HookDispatchTest, ComponentEnabledDuringThePassRunsWhenItsTurnComes) {
    Actor* early = actor(scene().CreateObject("A"), "early");
    Actor* toggle = actor(scene().CreateObject("B"), "switch");
    Actor* late = actor(scene().CreateObject("C"), "late");
    frames(1);  // all started
    early->setEnabled(false);
    late->setEnabled(false);
    toggle->act = [&] {
        early->setEnabled(true);  // its turn has passed: next frame
        late->setEnabled(true);   // its turn is still to come: this frame
    };
    events().clear();
    frames(1);
    EXPECT_EQ(updates(), (Events{"switch", "late"}));
    events().clear();
    frames(1);
    EXPECT_EQ(updates(), (Events{"early", "switch", "late"}));
}

TEST_F(HookDispatchTest, DisabledComponentStartsOnlyAfterAnotherEnablesIt) {
    GameObject* a = scene().CreateObject("A");
    auto* waiting = a->AddComponent<Recorder>();
    waiting->label = "waiting";
    waiting->setEnabled(false);
    frames(5);
    events().clear();
    actor(scene().CreateObject("Switch"), "switch", [&] { waiting->setEnabled(true); });
    frames(1);  // the switch starts and enables it during the frame updates
    EXPECT_EQ(eventsOf("waiting"), (Events{"OnEnable"}));
    frames(1);
    Events seen = eventsOf("waiting");
    std::erase(seen, "FixedUpdate");
    EXPECT_EQ(seen, (Events{"OnEnable", "Start", "Update", "LateUpdate"}));
}

namespace {
// Marks its own object for destruction on its first physics step once armed.
struct SelfDestroyer : Component {
    bool armed = false;
    void FixedUpdate() override {
        events().push_back("destroyer:FixedUpdate");
        if (std::exchange(armed, false)) Destroy(&gameObject());
    }
};
}  // namespace

TEST_F(HookDispatchTest, ObjectMarkedForDestructionFinishesItsTurnThenEveryPassLeavesItOut) {
    Time::setFixedDeltaTime(Time::fixedDeltaTime() / 8);  // several physics steps a frame
    GameObject* a = scene().CreateObject("A");
    auto* destroyer = a->AddComponent<SelfDestroyer>();
    a->AddComponent<Recorder>()->label = "a2";
    scene().CreateObject("B")->AddComponent<Recorder>()->label = "b";
    frames(1);  // all started
    destroyer->armed = true;
    events().clear();
    frames(1);
    Events seen;
    for (auto& e : events())
        if (!e.ends_with(":OnDisable") && !e.ends_with(":OnDestroy")) seen.push_back(e);
    ASSERT_GE(std::count(seen.begin(), seen.end(), "b:FixedUpdate"), 2);
    // The first step: A's later component still runs after the mark; from then on A is left out.
    Events expected{"destroyer:FixedUpdate", "a2:FixedUpdate", "b:FixedUpdate"};
    for (long n = std::count(seen.begin(), seen.end(), "b:FixedUpdate"); n > 1; --n) expected.push_back("b:FixedUpdate");
    expected.insert(expected.end(), {"b:Update", "b:LateUpdate"});
    EXPECT_EQ(seen, expected);
}
