// Fixed and hinge joints: breaking, limits, springs, run-time changes.
#include <functional>
#include <string>

#include "support/PhysicsFixture.h"

namespace flail::test {
namespace {

using PhysicsJointsTest = PhysicsTest;

// A body of mass 2 hanging from the world at its centre: under gravity 10 the
// joint holds it with a force of 20.
struct BreakCase {
    // Doubles as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    bool hinge;
    // Compared with the load of 20: 19 must give way and 21 must hold.
    float breakForce;
    bool breaks;
    // GoogleTest finds this through argument-dependent lookup and prints the case by name instead
    // of as raw bytes.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

// The physics set-up comes from PhysicsTest and GetParam() from WithParamInterface; TEST_P needs
// both in one class.
class PhysicsJointsBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// Runs once per BreakCase. The joint has no connected body, so it ties the box to the world, and
// the same checks serve welds and hinges through the Joint2D base.
TEST_P(PhysicsJointsBreakTest, BreaksOnlyAboveItsThresholdAndLosesItsComponent) {
    GameObject* weight = box("Weight", {0, 0});
    // Mass 2 times gravity 10 gives the load of 20 that the thresholds in the table sit around.
    weight->GetComponent<Rigidbody2D>()->mass = 2;
    // The cast gives both arms of the conditional a common type; HingeJoint2D* and FixedJoint2D*
    // alone would not convert to each other.
    Joint2D* joint = GetParam().hinge ? static_cast<Joint2D*>(weight->AddComponent<HingeJoint2D>())
                                      : weight->AddComponent<FixedJoint2D>();
    joint->breakForce = GetParam().breakForce;
    // Taken while the joint is alive, because the raw pointer says nothing once the component is
    // destroyed. The Ref turns false then, which is what the check at the end reads.
    Ref<Joint2D> ref(joint);

    steps(1);
    // Only a case that holds may read through `joint` here: a breaking one can already have lost
    // its component in this first step.
    if (!GetParam().breaks) {
        EXPECT_NEAR(joint->reactionForce().magnitude(), 20, 0.01f);
    }
    // Together with the first step this makes 50, or one second at 0.02 s a step. Free fall covers
    // about 0.5 * 10 * 1 = 5 units in that time, so the check for y below -4 leaves room for the
    // moment the joint still held.
    steps(49);
    if (GetParam().breaks) {
        EXPECT_FALSE(ref) << "the broken joint's component is destroyed";
        // Asked for by base type, so a joint of either kind left on the object would be found.
        EXPECT_EQ(weight->GetComponent<Joint2D>(), nullptr);
        EXPECT_EQ(world->jointCount(), 0);
        EXPECT_LT(weight->transform().position().y, -4) << "the weight falls";
    } else {
        EXPECT_TRUE(ref);
        EXPECT_EQ(world->jointCount(), 1);
        EXPECT_NEAR(weight->transform().position().y, 0, 1e-3f);
    }
}

// The thresholds stand one unit either side of the load, so a reaction force wrong by more than 5
// percent flips a case. INFINITY stands for a joint that no load can break. The last argument
// builds each test's name from the case's own name instead of an index.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsJointsBreakTest,
                         ::testing::Values(BreakCase{"FixedBelowItsLoad", false, 19, true},
                                           BreakCase{"FixedAboveItsLoad", false, 21, false},
                                           BreakCase{"FixedUnbreakable", false, INFINITY, false},
                                           BreakCase{"HingeBelowItsLoad", true, 19, true},
                                           BreakCase{"HingeAboveItsLoad", true, 21, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsJointsTest, TheBrokenJointIsGoneWithinTheFrameItBrokeIn) {
    // The weapon code looks for its joint each frame and re-adds one when it is missing.
    GameObject* weight = box("Weight", {0, 0});
    // The pointer is not kept, since the component is destroyed during the next step.
    weight->AddComponent<FixedJoint2D>()->breakForce = 1;
    // One step has to do everything: load the joint, break it and remove the component. If the
    // removal waited for the following frame, the lookup below would still find the old joint and
    // the weapon code would add no new one.
    steps(1);
    EXPECT_EQ(weight->GetComponent<FixedJoint2D>(), nullptr);
    auto* fresh = weight->AddComponent<FixedJoint2D>();
    // Disabled before any step has run, so the new component never gets as far as a joint in the
    // world. The count stays 0 and the box goes on falling.
    fresh->setEnabled(false);
    steps(5);
    EXPECT_EQ(world->jointCount(), 0) << "a disabled joint makes no joint";
    EXPECT_LT(weight->transform().position().y, 0);
}

// Two equal bars differ only in their limits, so the free one shows that gravity would carry the
// other far past -30 if nothing stopped it.
TEST_F(PhysicsJointsTest, HingeLimitsHoldAndAHingeCanBeAddedAtRunTime) {
    // 2-unit bars lying level, to be hinged at their left ends: gravity swings them down.
    GameObject* free = box("Free", {1, 0}, {2, 0.2f});
    GameObject* limited = box("Limited", {1, 5}, {2, 0.2f});
    // The bodies must already be running when the hinges arrive. This step also lets the bars fall
    // by about 10 * 0.02 * 0.02 = 0.004, which is why the checks on y further down allow 0.01
    // while connectedAnchor.x, which gravity does not touch, is held to 1e-4.
    steps(1);
    // Added while running, fields set afterwards, as the body set-up does for the lower legs.
    for (GameObject* bar : {free, limited}) {
        auto* hinge = bar->AddComponent<HingeJoint2D>();
        // The left end of a bar 2 long. With the centres at x = 1 the pivots lie at x = 0, at
        // heights of about 0 and 5.
        hinge->anchor = {-1, 0};
        hinge->enableCollision = false;
    }
    auto* hinge = limited->GetComponent<HingeJoint2D>();
    // Set after AddComponent but before the next step, so the limits are in force from the first
    // step the hinge works in.
    hinge->limits = {-30, 30};
    hinge->useLimits = true;

    // The lowest angle reached is kept rather than the last one, since a swinging bar may be
    // anywhere when the loop ends. Downward is negative because the bars extend to the right of
    // their pivots.
    float lowestFree = 0, lowestLimited = 0;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        lowestFree = std::min(lowestFree, free->transform().rotation());
        lowestLimited = std::min(lowestLimited, limited->transform().rotation());
        // The hinge is tied to the world and was made with the bar level, so its angle and the
        // bar's rotation must agree at every step, not just at the end.
        ASSERT_NEAR(limited->transform().rotation(), hinge->jointAngle(), 1e-3f);
    }
    EXPECT_LT(lowestFree, -80) << "without limits the bar swings down";
    // This and the next check close a window of 2 degrees around the limit of -30: the bar may
    // neither push through it nor stop short of it.
    EXPECT_GT(lowestLimited, -32) << "the limit holds (within the solver's slop)";
    EXPECT_LT(lowestLimited, -28) << "and the bar rests on it";
    // The local anchor is carried through the bar's present pose; if the pivot had drifted while
    // swinging, the point would no longer lie at (0, 5).
    EXPECT_NEAR(limited->transform().TransformPoint({-1, 0}).x, 0, 0.01f) << "it turns about its anchor";
    EXPECT_NEAR(limited->transform().TransformPoint({-1, 0}).y, 5, 0.01f);
    EXPECT_NEAR(hinge->connectedAnchor.x, 0, 1e-4f) << "the world point the anchor was at when the hinge was made";
    EXPECT_NEAR(hinge->connectedAnchor.y, 5, 0.01f);

    // The bar rests near -30, which lies inside the new range, so it must start moving again and
    // come to rest at -60. A limit that was only read when the hinge was made would keep it where
    // it is.
    hinge->limits = {-60, 0};  // changed on a live joint
    steps(100);
    EXPECT_NEAR(limited->transform().rotation(), -60, 2.5f);
}

// Both parts start turned by 40 degrees, so a limit measured against the world would differ from
// one measured against the upper part. With the range starting at -10, the lower part may turn
// down to a rotation of 40 - 10 = 30.
TEST_F(PhysicsJointsTest, HingeLimitsCountFromTheConnectedBody) {
    // Without gravity the spin given below is the only thing that drives the knee.
    Physics2D::setGravity({0, 0});
    GameObject* upper = box("Upper", {0, 0}, {0.3f, 2});
    upper->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    upper->transform().setRotation(40);
    GameObject* lower = box("Lower", {0, -2}, {0.3f, 2});
    lower->transform().setRotation(40);
    auto* knee = lower->AddComponent<HingeJoint2D>();
    knee->connectedBody = upper->GetComponent<Rigidbody2D>();
    // The upper end of the lower part, which is 2 long.
    knee->anchor = {0, 1};
    knee->useLimits = true;
    knee->limits = {-10, 43};
    // Negative, so that it turns towards the limit of -10 and not towards 43.
    lower->GetComponent<Rigidbody2D>()->setAngularVelocity(-300);
    // Tracked over the whole run, because the part may bounce back off the limit before the last
    // step.
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        lowest = std::min(lowest, knee->jointAngle());
        ASSERT_NEAR(lower->transform().rotation(), 40 + knee->jointAngle(), 1e-3f)
            << "the angle counts from the pose the hinge was made in";
    }
    EXPECT_LT(lowest, -8) << "it swung to the lower limit";
    EXPECT_GT(lowest, -12) << "and no further";
}

// Both bars are welded to the world at their left ends, and their own weight tries to turn them.
// Only the frequency differs, and 0 stands for a weld without a spring.
TEST_F(PhysicsJointsTest, AWeldSpringLetsTheAngleGiveWhereARigidWeldDoesNot) {
    // Hands back the bar and not its angle, so that both can be built first and then run through
    // the same steps.
    auto deflection = [&](float frequency, float x) {
        GameObject* bar = scene().CreateObject("Bar");
        bar->transform().setPosition({x, 0});
        bar->AddComponent<Rigidbody2D>();
        bar->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
        auto* weld = bar->AddComponent<FixedJoint2D>();
        // At the end and not the centre, so the weight has a lever arm of 1 and loads the angle of
        // the weld.
        weld->anchor = {-1, 0};
        weld->frequency = frequency;
        weld->dampingRatio = 1;
        return bar;
    };
    GameObject* rigid = deflection(0, 0);
    // Ten units to the side, so the two bars cannot touch.
    GameObject* soft = deflection(2, 10);
    steps(100);
    EXPECT_NEAR(rigid->transform().rotation(), 0, 0.5f);
    EXPECT_LT(soft->transform().rotation(), -5) << "the spring sags under the bar's weight";
    // A spring that gives must still hold: hanging straight down would mean the weld acts like a
    // free hinge.
    EXPECT_GT(soft->transform().rotation(), -90);
}

TEST_F(PhysicsJointsTest, ReEnabledJointsPullBackIntoTheirFirstPose) {
    // The revive disables nothing but enables every joint again after the
    // ragdoll fell apart; the parts must come back together.
    GameObject* anchorBody = box("Torso", {0, 0});
    anchorBody->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* arm = box("Arm", {1.2f, 0});
    auto* weld = arm->AddComponent<FixedJoint2D>();
    // Made with the arm's centre at (1.2, 0) and the torso at the origin, so the connected anchor
    // becomes (1.2, 0) in the torso's space.
    weld->connectedBody = anchorBody->GetComponent<Rigidbody2D>();
    steps(10);
    ASSERT_NEAR(arm->transform().position().y, 0, 1e-3f);

    weld->setEnabled(false);
    // Thirty steps are 0.6 s, a fall of about 0.5 * 10 * 0.36 = 1.8 units, enough for the check
    // below -1.
    steps(30);
    ASSERT_LT(arm->transform().position().y, -1);
    // Enabling makes the joint again while the arm is far from its place. Were the connected
    // anchor taken from this pose, the arm would be held where it fell.
    weld->setEnabled(true);
    steps(100);
    EXPECT_NEAR(arm->transform().position().x, 1.2f, 0.01f);
    EXPECT_NEAR(arm->transform().position().y, 0, 0.01f);
    // Compared exactly: the value must be the stored one, not one worked out again from a nearby
    // pose.
    EXPECT_EQ(weld->connectedAnchor, Vector2(1.2f, 0)) << "kept from the first pose";
}

// The opposite of re-enabling: giving the weld another body makes it take its anchor from the
// present pose.
TEST_F(PhysicsJointsTest, TheConnectedBodyCanChangeAtRunTime) {
    Physics2D::setGravity({0, 0});
    GameObject* left = box("Left", {-3, 0});
    GameObject* right = box("Right", {3, 0});
    GameObject* stick = box("Stick", {-2, 0}, {0.5f, 0.5f});
    auto* weld = stick->AddComponent<FixedJoint2D>();
    weld->connectedBody = left->GetComponent<Rigidbody2D>();
    left->GetComponent<Rigidbody2D>()->setVelocity({0, 1});
    // Gives the stick's place in the holder's own space, which must stay fixed while the holder
    // moves or turns. World positions would mix in the holder's motion.
    auto seenFrom = [&](GameObject* holder) { return Vector2(holder->transform().InverseTransformPoint(stick->transform().position())); };
    steps(25);
    EXPECT_NEAR(seenFrom(left).x, 1, 1e-3f) << "held where it was welded";
    EXPECT_NEAR(seenFrom(left).y, 0, 1e-3f);
    // Makes sure the holder really moved; two bodies standing still would pass the checks above
    // without a working weld.
    ASSERT_GT(left->transform().position().y, 0.1f);

    // Dropped and picked up by another holder in the same frame.
    stick->transform().setPosition({2, 0});
    // Clears what the stick picked up from the left holder, so it comes to the new one at rest.
    // Position, velocity and connected body all change before the next step, and the weld has to
    // be made from the final state.
    stick->GetComponent<Rigidbody2D>()->setVelocity({});
    weld->connectedBody = right->GetComponent<Rigidbody2D>();
    right->GetComponent<Rigidbody2D>()->setVelocity({0, -1});
    steps(25);
    EXPECT_NEAR(seenFrom(right).x, -1, 1e-3f);
    EXPECT_NEAR(seenFrom(right).y, 0, 1e-3f);
    ASSERT_LT(right->transform().position().y, -0.1f);
    // The stick at x = 2 lies one unit to the left of the holder at x = 3, hence -1 where it was 1
    // before.
    EXPECT_NEAR(weld->connectedAnchor.x, -1, 1e-4f) << "taken again from the new pose";
    EXPECT_NEAR(weld->connectedAnchor.y, 0, 1e-4f);
}

// The door starts 3 units off in both directions, and the weld has to pull it in until the two
// given points coincide.
TEST_F(PhysicsJointsTest, ConfiguredAnchorsMeet) {
    Physics2D::setGravity({0, 0});
    GameObject* post = box("Post", {0, 0});
    post->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* door = box("Door", {3, 3});
    auto* weld = door->AddComponent<FixedJoint2D>();
    weld->connectedBody = post->GetComponent<Rigidbody2D>();
    // Without this the connected anchor would be taken from the starting pose and the door would
    // stay at (3, 3).
    weld->autoConfigureConnectedAnchor = false;
    weld->anchor = {-0.5f, 0};
    weld->connectedAnchor = {0.5f, 0};
    steps(200);
    // The shared point is at x = 0.5 on the post, and the door's centre lies another 0.5 to the
    // right of it, which gives 1.
    EXPECT_NEAR(door->transform().position().x, 1, 0.01f);
    EXPECT_NEAR(door->transform().position().y, 0, 0.01f);
}

// A joint with no connected body is tied to the world, so a reference to a destroyed body must not
// be treated as that case: the weapon would hang in the air where its holder vanished.
TEST_F(PhysicsJointsTest, AJointWhoseConnectedBodyIsDestroyedDoesNotHoldOnToTheWorld) {
    GameObject* holder = box("Holder", {0, 0});
    holder->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* weapon = box("Weapon", {1, 0});
    weapon->AddComponent<FixedJoint2D>()->connectedBody = holder->GetComponent<Rigidbody2D>();
    steps(5);
    ASSERT_NEAR(weapon->transform().position().y, 0, 1e-3f);
    Destroy(holder);
    // Twenty steps are 0.4 s, a fall of about 0.8 units.
    steps(20);
    EXPECT_EQ(world->jointCount(), 0);
    EXPECT_LT(weapon->transform().position().y, -0.5f) << "it falls";
    GameObject* next = box("NextHolder", {1, -3});
    next->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    // The component itself has outlived its connection, so setting a new body on it is enough; no
    // second joint is added.
    weapon->GetComponent<FixedJoint2D>()->connectedBody = next->GetComponent<Rigidbody2D>();
    steps(1);
    EXPECT_EQ(world->jointCount(), 1) << "a new connection makes it again";
}

// A joint that has held still for a while still answers every change: to its
// own fields, to its bodies' masses and to its bodies coming and going.
struct LiveChangeCase {
    // Also picks the joint: a name that begins with "Hinge" gets a HingeJoint2D and any other a
    // FixedJoint2D. The casts in a case's functions rely on that.
    const char* name;
    // Run once, after the joint has settled.
    std::function<void(GameObject& bar, Joint2D& joint, GameObject& holder)> change;
    // Run 100 steps after the change. It gets the world in place of the holder, so that it can
    // count joints.
    std::function<void(GameObject& bar, Joint2D& joint, PhysicsWorld& world)> check;
    friend void PrintTo(const LiveChangeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsJointsLiveChangeTest : public PhysicsTest, public ::testing::WithParamInterface<LiveChangeCase> {};

// A 2-unit bar welded (or hinged) at its left end to a static holder, level under gravity.
TEST_P(PhysicsJointsLiveChangeTest, AJointThatHeldStillAnswersAChange) {
    // Its right edge is at x = -1 and the bar begins at x = 0, so the two do not touch and only
    // the joint can hold the bar up.
    GameObject* holder = box("Holder", {-1.5f, 0}, {1, 1});
    holder->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* bar = box("Bar", {1, 0}, {2, 0.2f});
    bool hinge = std::string(GetParam().name).starts_with("Hinge");
    Joint2D* joint = hinge ? static_cast<Joint2D*>(bar->AddComponent<HingeJoint2D>()) : bar->AddComponent<FixedJoint2D>();
    // The bar's left end, at the world's origin. Seen from the holder at x = -1.5 that is (1.5,
    // 0).
    joint->anchor = {-1, 0};
    joint->connectedBody = holder->GetComponent<Rigidbody2D>();
    if (hinge) {
        auto* h = static_cast<HingeJoint2D*>(joint);
        h->useLimits = true;
        // A narrow range keeps the hinged bar almost level, so it comes to rest like the weld
        // does.
        h->limits = {-1, 1};
    } else {
        static_cast<FixedJoint2D*>(joint)->frequency = 3;
        static_cast<FixedJoint2D*>(joint)->dampingRatio = 1;
    }
    // Gives the joint 1.2 s to settle, so that the change meets one whose fields have been the
    // same for many steps.
    steps(60);
    ASSERT_EQ(world->jointCount(), 1);
    // Leaves room for the sag of the weld's spring, about 4.8 degrees at frequency 3.
    ASSERT_GT(bar->transform().rotation(), -6) << "it holds the bar up";
    GetParam().change(*bar, *joint, *holder);
    steps(100);
    GetParam().check(*bar, *joint, *world);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsJointsLiveChangeTest,
    ::testing::Values(
        LiveChangeCase{"WeldSofter",
                       [](GameObject&, Joint2D& j, GameObject&) { static_cast<FixedJoint2D&>(j).frequency = 0.5f; },
                       [](GameObject& bar, Joint2D&, PhysicsWorld&) {
                           // A spring's stiffness goes with the square of its frequency: from 3
                           // down to 0.5 it is 36 times weaker.
                           EXPECT_LT(bar.transform().rotation(), -20) << "a softer spring sags";
                       }},
        LiveChangeCase{"HingeLimitsOff",
                       [](GameObject&, Joint2D& j, GameObject&) { static_cast<HingeJoint2D&>(j).useLimits = false; },
                       [](GameObject& bar, Joint2D&, PhysicsWorld&) {
                           EXPECT_LT(bar.transform().rotation(), -45) << "the bar swings down";
                       }},
        LiveChangeCase{"WeldMovedAnchor",
                       [](GameObject&, Joint2D& j, GameObject&) { j.anchor = {1, 0}; },
                       [](GameObject& bar, Joint2D& j, PhysicsWorld&) {
                           // The bar's right end is near x = 2, which is 2 + 1.5 = 3.5 from the
                           // holder. The tolerance covers the slight shift from the sag.
                           EXPECT_NEAR(j.connectedAnchor.x, 3.5f, 0.05f) << "the pose is taken again";
                           Vector2 end = bar.transform().TransformPoint({1, 0});
                           // The holder is unturned and sits at (-1.5, 0), so adding its x turns
                           // the connected anchor into a world point.
                           EXPECT_NEAR(end.x, -1.5f + j.connectedAnchor.x, 0.01f) << "it now holds the bar by its right end";
                           EXPECT_NEAR(end.y, j.connectedAnchor.y, 0.01f);
                       }},
        LiveChangeCase{"WeldBreakForceLowered", [](GameObject&, Joint2D& j, GameObject&) { j.breakForce = 1; },
                       [](GameObject& bar, Joint2D&, PhysicsWorld& world) {
                           EXPECT_EQ(world.jointCount(), 0);
                           EXPECT_EQ(bar.GetComponent<Joint2D>(), nullptr) << "it broke";
                       }},
        LiveChangeCase{"WeldDisabled", [](GameObject&, Joint2D& j, GameObject&) { j.setEnabled(false); },
                       [](GameObject& bar, Joint2D&, PhysicsWorld& world) {
                           EXPECT_EQ(world.jointCount(), 0);
                           EXPECT_LT(bar.transform().position().y, -5) << "the bar falls";
                       }},
        LiveChangeCase{"WeldHolderDeactivated", [](GameObject&, Joint2D&, GameObject& holder) { holder.SetActive(false); },
                       [](GameObject& bar, Joint2D&, PhysicsWorld&) {
                           // Losing the holder must free the bar, not tie it to the world.
                           EXPECT_LT(bar.transform().position().y, -5) << "the bar falls";
                       }},
        LiveChangeCase{"WeldBarDeactivated", [](GameObject& bar, Joint2D&, GameObject&) { bar.SetActive(false); },
                       [](GameObject&, Joint2D&, PhysicsWorld& world) { EXPECT_EQ(world.jointCount(), 0); }},
        LiveChangeCase{"WeldHolderMadeDynamic",
                       [](GameObject&, Joint2D&, GameObject& holder) {
                           holder.GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
                       },
                       [](GameObject& bar, Joint2D&, PhysicsWorld&) {
                           EXPECT_LT(bar.transform().position().y, -5) << "holder and bar fall together";
                       }},
        LiveChangeCase{"WeldBarHeavier",
                       [](GameObject& bar, Joint2D&, GameObject&) { bar.GetComponent<Rigidbody2D>()->mass = 30; },
                       [](GameObject& bar, Joint2D&, PhysicsWorld&) {
                           // Gravity's pull and the spring both grow with the mass, so the angle
                           // stays as it was. A spring still tuned to the old mass would sag much
                           // further under 30.
                           EXPECT_NEAR(bar.transform().rotation(), -4.8f, 0.5f)
                               << "the spring is worked out again for the new mass: the same sag";
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsJointsTest, AJointOnAFrozenBodyGoesWhenItsObjectIsDeactivated) {
    GameObject* bar = box("Bar", {1, 0}, {2, 0.2f});
    bar->AddComponent<FixedJoint2D>()->anchor = {-1, 0};
    steps(5);
    // From here the body takes no part in the simulation, yet its joint has to follow the object's
    // active state all the same.
    bar->GetComponent<Rigidbody2D>()->simulated = false;
    steps(5);
    ASSERT_EQ(world->jointCount(), 1) << "a frozen body keeps its joint";
    bar->SetActive(false);
    steps(1);
    EXPECT_EQ(world->jointCount(), 0);
    bar->SetActive(true);
    steps(1);
    // The body is still frozen at this point, so the joint comes back through activation alone.
    EXPECT_EQ(world->jointCount(), 1);
}

}  // namespace
}  // namespace flail::test
