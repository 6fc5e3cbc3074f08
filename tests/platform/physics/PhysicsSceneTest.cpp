// Physics from data: component fields in scene data, the project's physics
// settings, the PhysicsLab scene, and step-for-step determinism.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SceneBuilder.h"
#include "support/PhysicsFixture.h"

namespace flail::test {
namespace {

using PhysicsSceneTest = PhysicsTest;

// Two boxes hinged and welded into a chain under a static post, and a ball.
const char* kChain = R"({"objects": [
  {"name": "Post", "position": [0, 4], "components": [
     {"type": "Rigidbody2D", "bodyType": "Static"},
     {"type": "BoxCollider2D", "size": [0.4, 0.4]}]},
  {"name": "Link1", "position": [1, 4], "components": [
     {"type": "Rigidbody2D", "mass": 2, "linearDrag": 0.1, "angularDrag": 0.2, "gravityScale": 1.5},
     {"type": "BoxCollider2D", "size": [1, 0.2], "offset": [0, 0], "friction": 0.7, "bounciness": 0.1},
     {"type": "HingeJoint2D", "connectedBody": "/Post", "anchor": [-0.5, 0],
      "useLimits": true, "limits": {"min": -45, "max": 20}, "enableCollision": false}]},
  {"name": "Link2", "position": [2, 4], "components": [
     {"type": "Rigidbody2D", "collisionDetection": "Continuous"},
     {"type": "BoxCollider2D", "size": [1, 0.2]},
     {"type": "FixedJoint2D", "connectedBody": "/Link1", "anchor": [-0.5, 0],
      "frequency": 9, "dampingRatio": 1, "breakForce": 5000}]},
  {"name": "Ball", "position": [-2, 6], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "simulated": false},
     {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]}
]})";

// Reads back fields set in kChain, then runs the scene to see that the joints work as well as
// load. In the data each link's anchor at -0.5 is its left end: the hinge sits at (0.5, 4) and the
// weld at (1.5, 4), where Link1 ends.
TEST_F(PhysicsSceneTest, SceneDataConfiguresEveryComponent) {
    ASSERT_NE(build(kChain), nullptr);
    auto* link1 = scene().Find("Link1")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(scene().Find("Post")->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(link1->mass, 2);
    EXPECT_FLOAT_EQ(link1->linearDrag, 0.1f);
    EXPECT_FLOAT_EQ(link1->angularDrag, 0.2f);
    EXPECT_FLOAT_EQ(link1->gravityScale, 1.5f);
    auto* box1 = scene().Find("Link1")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box1->size, Vector2(1, 0.2f));
    EXPECT_FLOAT_EQ(box1->friction, 0.7f);
    EXPECT_FLOAT_EQ(box1->bounciness, 0.1f);
    auto* hinge = scene().Find("Link1")->GetComponent<HingeJoint2D>();
    // The data names the body by a path, "/Post"; after the build it must be the very component on
    // that object.
    EXPECT_EQ(hinge->connectedBody.get(), scene().Find("Post")->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->anchor, Vector2(-0.5f, 0));
    EXPECT_TRUE(hinge->useLimits);
    // Given here as an object with "min" and "max"; the pile further down uses the two-number
    // form.
    EXPECT_FLOAT_EQ(hinge->limits.min, -45);
    EXPECT_FLOAT_EQ(hinge->limits.max, 20);
    auto* weld = scene().Find("Link2")->GetComponent<FixedJoint2D>();
    EXPECT_EQ(weld->connectedBody.get(), link1);
    EXPECT_FLOAT_EQ(weld->frequency, 9);
    EXPECT_FLOAT_EQ(weld->dampingRatio, 1);
    EXPECT_FLOAT_EQ(weld->breakForce, 5000);
    EXPECT_EQ(scene().Find("Link2")->GetComponent<Rigidbody2D>()->collisionDetection,
              CollisionDetectionMode2D::Continuous);
    auto* ball = scene().Find("Ball");
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->simulated);
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->isTrigger);
    EXPECT_FLOAT_EQ(ball->GetComponent<CircleCollider2D>()->radius, 0.3f);

    steps(100);
    // One hinge between Post and Link1, one weld between Link1 and Link2.
    EXPECT_EQ(world->jointCount(), 2);
    // Two degrees of slack below the limit of -45, since the solver lets a loaded limit give a
    // little.
    EXPECT_GE(hinge->jointAngle(), -47) << "the chain hangs on its limit";
    // Compared exactly, because a body that is not simulated must not move at all.
    EXPECT_EQ(ball->transform().position(), Vector3(-2, 6, 0)) << "not simulated";
}

// Each case is one faulty component, and the error has to contain the text that leads the writer
// of the data to the mistake.
TEST_F(PhysicsSceneTest, BadValuesNameTheField) {
    struct Case {
        const char* component;
        // A part of the expected message, not the whole, so the wording around it can change.
        const char* message;
    };
    // The faults differ in kind: too few numbers, an unknown key, an unknown enum value, a number
    // in place of a pair and a path that leads to no object.
    for (Case c : {Case{R"({"type": "HingeJoint2D", "limits": [10]})", "HingeJoint2D.limits"},
                   Case{R"({"type": "HingeJoint2D", "limits": {"low": 1}})", "unknown key \"low\""},
                   Case{R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "unknown value \"Floating\""},
                   Case{R"({"type": "BoxCollider2D", "size": 3})", "BoxCollider2D.size"},
                   Case{R"({"type": "FixedJoint2D", "connectedBody": "Nowhere"})", "FixedJoint2D.connectedBody"}}) {
        // Wraps the component in the smallest scene that can hold it; the tail closes the
        // component list, the object, the object list and the root in that order.
        std::string json = std::string(R"({"objects": [{"name": "O", "components": [)") + c.component + "]}]}";
        std::string error = SceneBuilder::buildSceneData("bad.json", json, scene()).error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.component << " gave: " << error;
    }
}

TEST_F(PhysicsSceneTest, ThePhysicsLabSceneSettlesOnItsFloor) {
    std::string error;
    ASSERT_TRUE(engine->loadScene("PhysicsLab", &error)) << error;
    // 600 steps of 0.02 s make the 12 seconds named below.
    steps(600);
    // Lower bounds, so the scene can gain bodies and joints without breaking the test.
    EXPECT_GE(world->bodyCount(), 10);
    EXPECT_GE(world->jointCount(), 4);
    for (Rigidbody2D* rb : scene().FindObjectsOfType<Rigidbody2D>()) {
        // Adds the body's name to a failure, which would otherwise not tell which one fell or kept
        // moving.
        SCOPED_TRACE(rb->name());
        EXPECT_GT(rb->position().y, -5) << "nothing fell through the floor";
        EXPECT_LT(rb->velocity().magnitude(), 0.5f) << "at rest after 12 seconds";
    }
}

// Starts an engine from a project file written by the test itself. It does not build on
// PhysicsTest because the settings have to be loaded before the engine and its world are made.
class PhysicsSceneSettingsTest : public test::FlailTest {
protected:
    // The engine goes first, while the settings it was started with are still loaded. The settings
    // outlive the test, so they are put back before the next test in this process runs.
    void TearDown() override {
        engine.reset();
        Assets::setRoot(FLAIL_ASSETS_DIR);  // reloads the game's own settings
        std::filesystem::remove(file);
        FlailTest::TearDown();
    }
    // `physics` is JSON text that becomes the value of the "physics" key. The place in the layer
    // list is the layer's number: Default is 0, Player1 is 8, WeaponPlayer is 15 and LIMIT is 17.
    void start(const std::string& physics) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when load() opens it.
        std::ofstream(file) << R"({"layers": ["Default", "", "", "", "", "", "", "", "Player1", "", "", "", "", "", "", "WeaponPlayer", "", "LIMIT"], "physics": )"
                            << physics << "}";
        std::string error;
        // A failure here leaves only start(), not the test that called it.
        ASSERT_TRUE(ProjectSettings::load(file, &error)) << error;
        engine = std::make_unique<Engine>();
        engine->addSubsystem(std::make_unique<PhysicsWorld>());
    }
    // One file per test and process: ctest may run the tests side by side.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("flail-physics-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // Held by pointer so that a test can drop the engine and start another with different
    // settings.
    std::unique_ptr<Engine> engine;
};

// The second pair names a layer that does not exist. It must be reported without costing the valid
// pair before it.
TEST_F(PhysicsSceneSettingsTest, GravityAndIgnoredLayerPairsComeFromTheProject) {
    start(R"({"gravity": [0, -30], "velocityIterations": 8, "positionIterations": 3,
              "ignoreLayerPairs": [["LIMIT", "WeaponPlayer"], ["Player1", "Nowhere"]]})");
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -30));
    int limit = LayerMask::NameToLayer("LIMIT"), weapon = LayerMask::NameToLayer("WeaponPlayer");
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(limit, weapon));
    // A pair has no order, so it has to be found from both sides.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(weapon, limit));
    // Ignoring a pair must not spread to other pairs of the same layers.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(weapon, weapon));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, limit));
    EXPECT_TRUE(Log::contains("Nowhere")) << "an unknown layer name is reported";
    Physics2D::IgnoreLayerCollision(limit, weapon, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(limit, weapon)) << "switchable at run time";
}

TEST_F(PhysicsSceneSettingsTest, EveryPairCollidesWithoutASection) {
    // The section is an empty object, so gravity and the layer table both come from the defaults.
    start("{}");
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(a, b));
}

// Restarts the engine for every value of the setting, because it is read from the project file.
TEST_F(PhysicsSceneSettingsTest, ContinuousCollisionIsOnOffOrAsNeeded) {
    // A small box thrown at a thin plank: only the continuous pass stops it.
    struct Case {
        const char* setting;
        // `stopped` tells whether the box ends above the plank, `warned` whether the log mentions
        // the setting. The unknown value "sometimes" must do both: warn, and still stop the box.
        bool stopped, warned;
    };
    for (Case c : {Case{"true", true, false}, Case{"false", false, false}, Case{"\"asNeeded\"", true, false},
                   Case{"\"sometimes\"", true, true}}) {
        SCOPED_TRACE(c.setting);
        // Has to come before start(), since the warning is looked for in what is logged from there
        // on.
        Log::clear();
        // start() builds the new engine before it lets go of the old one, so without this two
        // would exist at once.
        engine.reset();
        start(std::string(R"({"continuousPhysics": )") + c.setting + "}");
        Scene& scene = engine->scene();
        GameObject* plank = scene.CreateObject("Plank");
        // It has a collider but no Rigidbody2D, so it stays where it is.
        plank->AddComponent<BoxCollider2D>()->size = {20, 0.3f};
        GameObject* box = scene.CreateObject("Box");
        box->transform().setPosition({0, 3});
        // At 0.02 s a step this is 1.6 units per step, more than twice the 0.7 that box and plank
        // measure together, so checking only the poses between steps can miss the plank.
        box->AddComponent<Rigidbody2D>()->setVelocity({0, -80});
        box->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        for (int i = 0; i < 30; ++i) engine->tick();
        // The plank's centre is at y = 0: a stopped box rests above it, and one that passed
        // through is below.
        EXPECT_EQ(box->transform().position().y > 0, c.stopped);
        EXPECT_EQ(Log::contains("continuousPhysics"), c.warned);
    }
}

// 20 chains of hinged and welded boxes dropped onto a floor, crossing each other.
std::string pile() {
    // Two units thick and centred at y = -1, so its top is at y = 0.
    std::string objects = R"({"name": "Floor", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [200, 2]}]})";
    for (int i = 0; i < 20; ++i) {
        // Each chain is shifted, raised and turned a bit more than the last; number 19 starts at
        // (13.3, 26.7), turned by 323 degrees. The shift of 0.7 is much less than a chain's
        // length, so they land on each other and make many contacts.
        std::string x = std::to_string(i * 0.7f), y = std::to_string(2 + i * 1.3f), r = std::to_string(i * 17);
        // In each chain B hinges on A's right end and C is welded to B's right end with a spring.
        // The "../" paths lead to a sibling, so the names A, B and C can repeat in every chain.
        objects += R"(, {"name": "Chain)" + std::to_string(i) + R"(", "position": [)" + x + ", " + y +
                   R"(], "rotation": )" + r + R"(, "children": [
           {"name": "A", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 0.3]}]},
           {"name": "B", "position": [1, 0], "components": [{"type": "Rigidbody2D", "mass": 0.5},
              {"type": "BoxCollider2D", "size": [1, 0.3]},
              {"type": "HingeJoint2D", "connectedBody": "../A", "anchor": [-0.5, 0], "useLimits": true, "limits": [-40, 40]}]},
           {"name": "C", "position": [2, 0], "components": [{"type": "Rigidbody2D"},
              {"type": "CircleCollider2D", "radius": 0.3},
              {"type": "FixedJoint2D", "connectedBody": "../B", "anchor": [-0.5, 0], "frequency": 6, "dampingRatio": 1}]}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

TEST_F(PhysicsSceneTest, TheSameSceneGivesTheSamePosesStepForStep) {
    engine.reset();  // one engine at a time
    // The hashes go out through a parameter because ASSERT_ macros need a function that returns
    // void.
    auto run = [](std::vector<uint64_t>& hashes) {
        EngineOptions options;
        // A fixed frame time keeps the real clock out of the run.
        options.frameTime = 0.02f;
        Engine engine(options);
        auto* world = engine.addSubsystem(std::make_unique<PhysicsWorld>());
        Physics2D::setGravity({0, -10});
        BuildResult r = SceneBuilder::buildSceneData("pile.json", pile(), engine.scene());
        ASSERT_EQ(r.error, "");
        // The built objects are handed to the scene only after the error check.
        engine.scene().adopt(std::move(r.objects), r.roots);
        // Something for the reports to do, so their delivery is part of the run.
        for (auto* c : engine.scene().FindObjectsOfType<CircleCollider2D>())
            c->gameObject().AddComponent<ContactLog>()->onReport = [rb = c->attachedRigidbody()](const std::string& hook, Collider2D&) {
                // The push feeds back into the motion, so contact reports that arrived in another
                // order or step would show up in the poses.
                if (hook == "enter") rb->AddForce({0, 50});
            };
        for (int i = 0; i < 1000; ++i) {
            engine.tick();
            // True at i = 99, 199 and so on up to 999, which gives ten hashes; the first that
            // differs tells roughly when two runs parted.
            if (i % 100 == 99) hashes.push_back(world->poseHash());
        }
    };
    std::vector<uint64_t> first, second;
    run(first);
    // The second run on a riddled heap, so its objects lie at other addresses
    // and in another order: nothing may depend on where things are.
    std::vector<std::unique_ptr<char[]>> holes;
    // Sizes from 16 to 615 bytes in a scattered order, so the gaps suit objects of many sizes.
    for (int i = 0; i < 4000; ++i) holes.emplace_back(new char[size_t(16 + (i * 37) % 600)]);
    // Frees every second block. The others stay allocated until the test ends, which keeps the
    // gaps apart during the second run.
    for (size_t i = 0; i < holes.size(); i += 2) holes[i].reset();
    run(second);
    // An ASSERT_ that fails inside `run` leaves only the lambda, and two empty lists would compare
    // equal; the count rules that out.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, second);
    // Equal hashes prove little if nothing ever moved.
    EXPECT_NE(first[0], first[9]) << "the pile moved";
}

}  // namespace
}  // namespace flail::test
