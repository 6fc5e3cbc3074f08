// Order and conditions of the component hooks.
#include "platform/core/internal/TimeState.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;
using Events = std::vector<std::string>;

using LifecycleTest = EngineTest;

// Awake and OnEnable run inside build(), before the first frame; Start, Update and LateUpdate need
// a frame. After one frame 0.0167 s has gathered, too little for a step of 0.02 s; after two it is
// 0.0333 s, enough for one step with 0.0133 s left over.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable"}));
    frames(1);  // 1/60 s: no physics step is due yet
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    events().clear();
    frames(1);  // 2/60 s > 0.02: one physics step, before the frame update
    EXPECT_EQ(eventsOf("A"), (Events{"FixedUpdate", "Update", "LateUpdate"}));
}

// SetActive runs the hooks before it returns, so the checks need no frame in between. Awake
// belongs to the first activation; later switches give just the OnDisable and OnEnable pair.
TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForItsFirstActivation) {
    GameObject* a = build(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Recorder"}]}]})");
    frames(3);
    EXPECT_TRUE(eventsOf("A").empty());
    a->SetActive(true);
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable"}));
    a->SetActive(false);
    a->SetActive(true);  // on creation never runs twice
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

namespace {
// Parks its target on creation, as a level's roster parks its reserve fighter.
class Parker : public Component {
public:
    // Filled from the data's "target" path before Awake runs; Awake does nothing when it is empty.
    Ref<GameObject> target;
    void Awake() override {
        if (target) target->SetActive(false);
    }
};
}  // namespace
FLAIL_COMPONENT(Parker) { type.field("target", &Parker::target); }

// P stands before R in the data, so P's Awake switches R off before R's own creation hooks have
// had their turn. The scene still creates R and its child and lets the parking take effect
// afterwards.
TEST_F(LifecycleTest, AnObjectParkedByAnEarlierCreationHookIsStillCreatedWithItsScene) {
    build(R"({"objects": [{"name": "P", "components": [{"type": "Parker", "target": "/R"}]},
        {"name": "R", "components": [{"type": "Recorder"}],
         "children": [{"name": "Part", "components": [{"type": "Recorder", "label": "part"}]}]}]})");
    // Looked up among the roots, because scene().Find passes over inactive objects and R is parked
    // by now.
    GameObject* reserve = nullptr;
    for (GameObject* root : scene().roots())
        if (root->name == "R") reserve = root;
    ASSERT_NE(reserve, nullptr);
    EXPECT_FALSE(reserve->activeSelf());
    // Created as the data has it, so its hooks see it active, then parked.
    EXPECT_EQ(eventsOf("R"), (Events{"Awake", "OnEnable", "OnDisable"}));
    // The part was not switched off itself: it is disabled because its parent is. Its events are
    // filed under the label from the data instead of the object's name.
    EXPECT_EQ(eventsOf("part"), (Events{"Awake", "OnEnable", "OnDisable"}));
    frames(3);
    EXPECT_EQ(eventsOf("R"), (Events{"Awake", "OnEnable", "OnDisable"}));  // no first update while parked
    events().clear();
    reserve->SetActive(true);
    // A physics step is due in this fourth frame (4/60 s passes 3 x 0.02 s), yet no FixedUpdate is
    // expected: steps come before the frame update, and the component has not had its Start by
    // then.
    frames(1);
    EXPECT_EQ(eventsOf("R"), (Events{"OnEnable", "Start", "Update", "LateUpdate"}));  // no second creation
    // Objects the data makes inactive still wait for their first activation.
    events().clear();
    build(R"({"objects": [{"name": "Q", "active": false, "components": [{"type": "Recorder"}]}]})");
    EXPECT_TRUE(eventsOf("Q").empty());
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenWaiting) {
    GameObject* root = build(R"({"objects": [{"name": "P", "active": false,
        "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    frames(1);
    EXPECT_TRUE(eventsOf("C").empty());
    root->SetActive(true);
    EXPECT_EQ(eventsOf("C"), (Events{"Awake", "OnEnable"}));
}

// A disabled component on an active object gets Awake at build but neither OnEnable nor Start.
// Start stays owed until a frame finds the component enabled; a later switch off and on does not
// bring it back.
TEST_F(LifecycleTest, FirstUpdateWaitsUntilEnabled) {
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enabled": false}]}]})");
    frames(3);
    EXPECT_EQ(eventsOf("A"), (Events{"Awake"}));  // created, but not enabled: no start, no updates
    a->GetComponent<Recorder>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    events().clear();
    a->GetComponent<Recorder>()->setEnabled(false);
    a->GetComponent<Recorder>()->setEnabled(true);
    frames(1);
    Events seen = eventsOf("A");
    // A physics step falls into this fifth frame (5/60 s passes 4 x 0.02 s); it is dropped because
    // the test is about the other hooks.
    std::erase(seen, "FixedUpdate");
    EXPECT_EQ(seen, (Events{"OnDisable", "OnEnable", "Update", "LateUpdate"}));  // no second start
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectRunsCreationAtOnce) {
    GameObject* a = scene().CreateObject("A");
    // Awake and OnEnable have run by the time AddComponent returns, so they are filed under the
    // object's name. Whatever is set on the returned pointer comes too late for those two hooks.
    auto* r = a->AddComponent<Recorder>();
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable"}));
    r->label = "later";
    frames(1);
    EXPECT_EQ(eventsOf("later"), (Events{"Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingStopsUpdatesOfTheWholeSubtree) {
    GameObject* p = build(R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}],
        "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    frames(1);
    events().clear();
    p->SetActive(false);
    frames(2);
    EXPECT_EQ(eventsOf("P"), (Events{"OnDisable"}));
    EXPECT_EQ(eventsOf("C"), (Events{"OnDisable"}));
    // The parent's switch changes the child's activeInHierarchy and leaves its activeSelf alone.
    // Transform's Find reaches inactive children, unlike scene().Find.
    EXPECT_FALSE(p->transform().Find("C")->gameObject().activeInHierarchy());
    EXPECT_TRUE(p->transform().Find("C")->gameObject().activeSelf());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
    GameObject* hidden = build(R"({"objects": [{"name": "Hidden", "active": false}]})");
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    a->transform().SetParent(&hidden->transform());
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable", "OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}],
        "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}]})");
    // A Ref tests false once its object is gone. The raw pointer a cannot tell, so it must not be
    // used after the frame below. The child gets no Destroy call of its own and goes with its
    // parent.
    Ref<GameObject> ref = a;
    Ref<GameObject> child = &a->transform().GetChild(0)->gameObject();
    Destroy(a);
    EXPECT_TRUE(ref);  // still there during the frame
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_EQ(eventsOf("A").back(), "OnDestroy");
    EXPECT_EQ(eventsOf("Child").back(), "OnDestroy");
    EXPECT_EQ(scene().Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject* a = build(R"({"objects": [{"name": "A"}]})");
    Ref<GameObject> ref = a;
    // Half a second is 30 frames of 1/60 s. The first 29 give 0.483 s, the 60 frames at time scale
    // 0 add nothing, and one more reaches 0.5 s.
    Destroy(a, 0.5f);
    frames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    frames(60);  // frozen scaled time: still waiting
    EXPECT_TRUE(ref);
    Time::setTimeScale(1);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    Destroy(a->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    frames(1);
    EXPECT_EQ(a->components().size(), 0u);
    EXPECT_EQ(eventsOf("A"), (Events{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, StaleReferenceThrowsAndTheHookErrorIsLogged) {
    struct User : Component {
        Ref<GameObject> other;
        // Counts the updates that got past the call on `other`, so it stops growing once that call
        // throws.
        int after = 0;
        void Update() override {
            other->SetActive(true);  // throws once `other` is gone
            ++after;
        }
    };
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    auto* user = a->AddComponent<User>();
    user->other = b;
    frames(1);
    EXPECT_EQ(user->after, 1);
    // Marked between two frames, b still exists for the next Update, which raises the count to 2.
    // In the two frames after that Update throws before it counts, and the engine logs the error
    // and goes on.
    Destroy(b);
    frames(1);  // b is gone only at the end of this frame
    EXPECT_EQ(user->after, 2);
    frames(2);
    EXPECT_EQ(user->after, 2);
    EXPECT_TRUE(Log::contains("destroyed reference"));
}

TEST_F(LifecycleTest, FindsActiveObjectsInCreationOrder) {
    build(R"({"objects": [
        {"name": "E1", "tag": "Enemy"}, {"name": "Off", "tag": "Enemy", "active": false},
        {"name": "E2", "tag": "Enemy", "children": [{"name": "Deep", "active": false,
            "components": [{"type": "Recorder"}]}]}]})");
    auto enemies = scene().FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->name, "E1");
    EXPECT_EQ(enemies[1]->name, "E2");
    EXPECT_EQ(scene().Find("Off"), nullptr);
    EXPECT_EQ(scene().Find("/E2/Deep"), nullptr);  // inactive
    GameObject* e2 = scene().Find("E2");
    ASSERT_NE(e2, nullptr);
    EXPECT_EQ(e2->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(e2->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, TagsMustBeDefined) {
    GameObject* a = scene().CreateObject("A");
    EXPECT_TRUE(a->setTag("Enemy"));
    EXPECT_FALSE(a->setTag("EnemyAttack"));  // not in this project's list
    EXPECT_EQ(a->tag(), "Enemy");
}

TEST_F(LifecycleTest, MessagesAndDelayedOperationsReachRegisteredOperations) {
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enabled": false}]}]})");
    auto* r = a->GetComponent<Recorder>();
    EXPECT_TRUE(a->SendMessage("ping"));  // disabled components still get messages
    EXPECT_FALSE(a->SendMessage("nothing"));
    EXPECT_EQ(r->pings, 1);
    // 5 frames are 0.083 s and 7 frames 0.117 s; the sixth lands right on 0.1 s, where rounding
    // decides, so nothing is checked there. The component is still disabled: delayed operations
    // run all the same.
    r->Invoke("ping", 0.1f);
    EXPECT_TRUE(r->IsInvoking());
    frames(5);  // 5/60 < 0.1
    EXPECT_EQ(r->pings, 1);
    frames(2);
    EXPECT_EQ(r->pings, 2);
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = scene().CreateObject("A")->AddComponent<Counter>();
    frames(60);  // one second at 0.02: 50 steps
    EXPECT_EQ(c->steps, 50);
    c->steps = 0;
    // 60 frames now make 60 x 1/60 x 0.05 = 0.05 s of scaled time and a step lasts 0.001 s, which
    // is 50 steps again. One either way is allowed, as rounding can move a step across the end.
    Time::setTimeScale(0.05f);
    Time::setFixedDeltaTime(0.05f * 0.02f);  // slow motion keeps 50 steps per real second
    frames(60);
    EXPECT_NEAR(c->steps, 50, 1);
    c->steps = 0;
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(c->steps, 0);
}

TEST_F(LifecycleTest, SlowFrameCannotSpiral) {
    // The old engine has to go first: the assignment alone would build the new one while the old
    // one still exists.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{ClockKind::Virtual, 2.0f});  // a two-second frame
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = scene().CreateObject("A")->AddComponent<Counter>();
    frames(1);  // starts it
    // The starting frame's steps are not counted. Two seconds at 0.02 s would ask for 100 steps in
    // the next frame; the engine caps both the steps and the delta time.
    c->steps = 0;
    frames(1);
    EXPECT_EQ(c->steps, internal::timeState().maxStepsPerFrame);
    EXPECT_LE(Time::deltaTime(), internal::timeState().maximumDeltaTime);
}

TEST_F(LifecycleTest, DestroyingAChildOfAnInactiveParentRunsNoCreationHooks) {
    GameObject* p = build(R"({"objects": [{"name": "P", "active": false,
        "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    Destroy(&p->transform().GetChild(0)->gameObject());
    frames(1);
    EXPECT_TRUE(eventsOf("C").empty());  // never active: no creation, no destruction hooks
    EXPECT_EQ(p->transform().childCount(), 0);
}

namespace {
struct Pager : Component {
    int page = 0;
    std::string title;
    bool left = false;
    void SetPage(int p) { page = p; }
    void SetTitle(const std::string& t) { title = t; }
    void changeToLeft(bool l) { left = l; }
};
}  // namespace

TEST_F(LifecycleTest, OperationsWithAnArgumentByName) {
    GameObject* a = build(R"({"objects": [{"name": "A", "components": [{"type": "Pager"}]}]})");
    auto* pager = a->GetComponent<Pager>();
    EXPECT_TRUE(a->SendMessage("SetPage", 3));
    EXPECT_TRUE(a->SendMessage("SetTitle", "Ninja"));
    EXPECT_TRUE(a->SendMessage("changeToLeft", true));
    EXPECT_EQ(pager->page, 3);
    EXPECT_EQ(pager->title, "Ninja");
    EXPECT_TRUE(pager->left);
    EXPECT_FALSE(a->SendMessage("SetPage"));        // not an operation without argument
    EXPECT_FALSE(a->SendMessage("nothing", 1));
    // The result tells that an operation of this name takes an argument, not that the call went
    // through, hence true here.
    EXPECT_TRUE(a->SendMessage("SetPage", "two"));  // the wrong kind is logged and changes nothing
    EXPECT_EQ(pager->page, 3);
    EXPECT_TRUE(Log::contains("expected a whole number"));
}

// SendMessage and the scene data look operations up by these strings, so changing one breaks the
// data that names it, whatever the method is called.
FLAIL_COMPONENT(Pager) {
    type.operation("SetPage", &Pager::SetPage);
    type.operation("SetTitle", &Pager::SetTitle);
    type.operation("changeToLeft", &Pager::changeToLeft);
}

TEST_F(LifecycleTest, ConfiguredCallsCarryTheirArgument) {
    build(R"({"objects": [{"name": "P", "components": [{"type": "Pager"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/P", "operation": "SetPage", "argument": 5},
                                           {"target": "/P", "operation": "SetTitle", "argument": "Level 5"}]}]}]})");
    scene().Find("B")->GetComponent<Button>()->Press();
    auto* pager = scene().Find("P")->GetComponent<Pager>();
    EXPECT_EQ(pager->page, 5);
    EXPECT_EQ(pager->title, "Level 5");
    // A list is not a valid argument. The build itself reports it, so a bad configuration shows
    // before anything is pressed.
    std::string error = buildError(R"({"objects": [{"name": "C", "components": [{"type": "Button",
        "onClick": [{"operation": "SetPage", "argument": [1, 2]}]}]}]})");
    EXPECT_NE(error.find("Button.onClick: an argument is true/false, a number or a string"), std::string::npos) << error;
}
