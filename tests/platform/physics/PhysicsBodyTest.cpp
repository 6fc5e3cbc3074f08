// Rigid bodies: gravity scale, the simulated flag, forces, inertia, scale,
// compound bodies, and transforms moved by code.
#include <functional>
#include <string>

#include "support/PhysicsFixture.h"

#include "platform/core/Log.h"

namespace flail::test {
namespace {

using PhysicsBodyTest = PhysicsTest;

// The run lasts exactly one second, so the expected velocity is also the acceleration in units per
// second squared. The test relies on this when it derives the distance from the same number; a
// longer run would need the two kept apart.
struct GravityCase {
    float scale;
    float velocityAfterOneSecond;  // gravity -10
    friend void PrintTo(const GravityCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class PhysicsBodyGravityScaleTest : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

// The test sets no gravity itself, so the cases hold only while the world starts out with a
// gravity of (0, -10). Scale -2, for example, must give an upward acceleration of 20.
TEST_P(PhysicsBodyGravityScaleTest, ScalesAndFlipsGravityPerBody) {
    GameObject* o = box("Body", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->gravityScale = GetParam().scale;
    steps(50);  // one second
    EXPECT_NEAR(rb->velocity().y, GetParam().velocityAfterOneSecond, 0.05f);
    // Box2D integrates velocity first: after n steps y = a dt² n (n + 1) / 2.
    float a = GetParam().velocityAfterOneSecond;
    // For scale 1 this is -10 * 0.0004 * 1275 = -5.1, not the -5 of the continuous formula. The
    // tolerance of 0.01 tells the two apart, so a change in step length or integration order shows
    // up here.
    EXPECT_NEAR(o->transform().position().y, a * 0.02f * 0.02f * 50 * 51 / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyGravityScaleTest,
                         ::testing::Values(GravityCase{1, -10}, GravityCase{-1, 10}, GravityCase{-2, 20},
                                           GravityCase{0, 0}, GravityCase{0.5f, -5}));

// After 25 steps the body falls at 5 units per second. Another 50 steps with gravity reversed add
// 10 the other way, which leaves about +5; the bounds of 4.9 leave room for rounding.
TEST_F(PhysicsBodyTest, SwitchingGravityScaleMidFlightTurnsTheBodyAround) {
    GameObject* o = box("Body", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    steps(25);
    EXPECT_LT(rb->velocity().y, -4.9f);
    rb->gravityScale = -1;
    steps(50);
    EXPECT_GT(rb->velocity().y, 4.9f);
}

// Settings written while a body has been running a while reach Box2D at the next step.
struct BodyChangeCase {
    const char* name;
    std::function<void(Rigidbody2D&)> change;
    // Gets the velocity read just before the change, so a case can demand that a component stayed
    // exactly as it was instead of comparing it with a fixed number.
    std::function<void(Rigidbody2D&, Vector2 velocityAtChange)> check;  // after 50 more steps
    friend void PrintTo(const BodyChangeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsBodyChangeTest : public PhysicsTest, public ::testing::WithParamInterface<BodyChangeCase> {};

TEST_P(PhysicsBodyChangeTest, ASettingWrittenLaterTakesEffect) {
    Physics2D::setGravity({0, -10});
    GameObject* o = box("Body", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->angularDrag = 0;
    rb->setVelocity({5, 0});
    rb->setAngularVelocity(360);
    steps(20);
    Vector2 velocity = rb->velocity();
    GetParam().change(*rb);
    steps(50);
    GetParam().check(*rb, velocity);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodyChangeTest,
    ::testing::Values(
        BodyChangeCase{"LinearDrag", [](Rigidbody2D& rb) { rb.linearDrag = 5; },
                       [](Rigidbody2D& rb, Vector2) { EXPECT_LT(rb.velocity().x, 1) << "it slows down"; }},
        BodyChangeCase{"AngularDrag", [](Rigidbody2D& rb) { rb.angularDrag = 5; },
                       [](Rigidbody2D& rb, Vector2) { EXPECT_LT(rb.angularVelocity(), 90) << "it turns slower"; }},
        BodyChangeCase{"GravityScale", [](Rigidbody2D& rb) { rb.gravityScale = 0; },
                       [](Rigidbody2D& rb, Vector2 v) { EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f) << "it stops speeding up"; }},
        BodyChangeCase{"Kinematic", [](Rigidbody2D& rb) { rb.bodyType = RigidbodyType2D::Kinematic; },
                       [](Rigidbody2D& rb, Vector2 v) { EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f) << "gravity lets go of it"; }},
        BodyChangeCase{"Mass", [](Rigidbody2D& rb) { rb.mass = 4; },
                       [](Rigidbody2D& rb, Vector2) {
                           // The speed is read right before the impulse and compared right after
                           // it, with no step between, so nothing else can add to the difference.
                           // An impulse of 8 on a mass of 4 gives 2; a body still at mass 1 would
                           // gain 8.
                           float before = rb.velocity().x;
                           rb.AddForce({8, 0}, ForceMode2D::Impulse);
                           EXPECT_NEAR(rb.velocity().x - before, 2, 1e-4f) << "an impulse moves the new mass";
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider resting on a floor for a while still answers a change to its fields.
struct ColliderChangeCase {
    const char* name;
    // Must agree with the casts in the case's change function: those turn the collider into a box
    // or a circle without a check, so a wrong flag here would make them write through the wrong
    // type.
    bool circle;
    std::function<void(Collider2D&)> change;
    // Looks at where the object ended up rather than at the fields, so a case passes only if the
    // change reached the simulation. The expected heights follow from the shape: a box 3 tall
    // rests with its centre at 1.5, and a unit box shifted down by 1 does too.
    std::function<void(GameObject&)> check;  // after 50 more steps
    friend void PrintTo(const ColliderChangeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsBodyColliderChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ColliderChangeCase> {};

// The object settles first and is then changed, so each case acts on a contact that already
// exists. Both shapes rest at 0.5, which lets one settling check serve boxes and circles alike.
TEST_P(PhysicsBodyColliderChangeTest, AFieldWrittenWhileItRestsTakesEffect) {
    Physics2D::setGravity({0, -10});
    floor(0);
    GameObject* o = scene().CreateObject("Resting");
    o->transform().setPosition({0, 0.5f});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->setInertia(0);  // slides, never rolls
    // One cast is enough: the two branches have unrelated pointer types, and once the first is a
    // Collider2D pointer the second converts to it by itself.
    Collider2D* c = GetParam().circle ? static_cast<Collider2D*>(o->AddComponent<CircleCollider2D>())
                                      : o->AddComponent<BoxCollider2D>();
    steps(30);
    ASSERT_NEAR(o->transform().position().y, 0.5f, 0.02f) << "it rests on the floor";
    // Given before the change, so a case may replace it. The friction and bounciness cases do so
    // because they need the object to leave the floor.
    rb->setVelocity({4, 0});
    GetParam().change(*c);
    steps(50);
    GetParam().check(*o);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodyColliderChangeTest,
    ::testing::Values(
        // Box2D takes a contact's friction and bounce when it begins: tossed up, it lands anew.
        ColliderChangeCase{"Friction", false,
                           [](Collider2D& c) {
                               // By default Box2D mixes two frictions by their geometric mean, so
                               // a zero on this side cancels whatever the floor has. Thrown up at
                               // 4 against a gravity of 10, the box is in the air for 0.8 s, or 40
                               // steps, which leaves about ten steps of sliding before the check.
                               c.friction = 0;
                               c.attachedRigidbody()->setVelocity({4, 4});
                           },
                           [](GameObject& o) {
                               EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f) << "it landed";
                               EXPECT_NEAR(o.GetComponent<Rigidbody2D>()->velocity().x, 4, 0.05f) << "and slides on";
                           }},
        ColliderChangeCase{"Trigger", false, [](Collider2D& c) { c.isTrigger = true; },
                           [](GameObject& o) { EXPECT_LT(o.transform().position().y, -1) << "it falls through"; }},
        ColliderChangeCase{"BoxSize", false, [](Collider2D& c) { static_cast<BoxCollider2D&>(c).size = {1, 3}; },
                           [](GameObject& o) { EXPECT_NEAR(o.transform().position().y, 1.5f, 0.05f) << "it stands taller"; }},
        ColliderChangeCase{"Offset", false, [](Collider2D& c) { c.offset = {0, -1}; },
                           [](GameObject& o) { EXPECT_NEAR(o.transform().position().y, 1.5f, 0.05f) << "it rests on its shape"; }},
        ColliderChangeCase{"CircleRadius", true, [](Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 1; },
                           [](GameObject& o) { EXPECT_NEAR(o.transform().position().y, 1, 0.05f) << "it rests higher"; }},
        ColliderChangeCase{"Bounciness", true,
                           [](Collider2D& c) {
                               // By default Box2D takes the larger bounce of the two colliders, so
                               // the floor needs no setting of its own. The throw makes the ball
                               // land with speed; resting on the floor it would have nothing to
                               // bounce with.
                               c.bounciness = 1;
                               c.attachedRigidbody()->setVelocity({0, 4});
                           },
                           [](GameObject& o) {
                               // Up and down again in 0.8 s: at 1 s it is on its way up once more.
                               EXPECT_GT(o.GetComponent<Rigidbody2D>()->velocity().y, 1) << "it bounces back up";
                               // The ball leaves the floor again at about 4 after 0.8 s, so at 1 s
                               // it has risen 4 * 0.2 - 5 * 0.04 = 0.6 above its resting height of
                               // 0.5. Both bounds stay well below the ideal values of 2 and 1.1.
                               EXPECT_GT(o.transform().position().y, 0.8f);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second body is dropped straight above the frozen one, so a collision would be certain if the
// frozen body still had a shape in the world.
TEST_F(PhysicsBodyTest, TheSimulatedFlagFreezesAndReleasesABody) {
    GameObject* frozen = box("Frozen", {0, 5});
    auto* rb = frozen->GetComponent<Rigidbody2D>();
    steps(10);
    Vector2 velocity = rb->velocity();
    ASSERT_LT(velocity.y, -1);
    rb->simulated = false;
    // The flag takes effect at a step, so the place to hold is read after one more step and not
    // right after the write.
    steps(1);
    Vector3 held = frozen->transform().position();
    GameObject* falling = box("Falling", {0, 8});
    auto* log = falling->AddComponent<ContactLog>();
    steps(60);
    EXPECT_EQ(frozen->transform().position(), held) << "it keeps its place";
    // In 60 steps the second body falls 7.3 units, from 8 to about 0.7. The frozen body stands
    // near 4.8, so ending more than 2 below it means having passed right through.
    EXPECT_LT(falling->transform().position().y, held.y - 2) << "and takes no part in contacts";
    EXPECT_EQ(log->entries.size(), 0u);

    rb->simulated = true;
    steps(1);
    EXPECT_LT(frozen->transform().position().y, held.y) << "it carries on falling";
    // The velocity was about -2 when the flag went off, and one step of gravity makes it -2.2. A
    // body restarted from rest would show only -0.2 and fail here.
    EXPECT_LT(rb->velocity().y, velocity.y) << "from the velocity it had";
}

// The position is compared exactly while the object is off, since not even a small drift is
// allowed. One step after activation the body must already be lower, so it has to be back in the
// world by then.
TEST_F(PhysicsBodyTest, ADeactivatedBodyStopsAndComesBackWhereItWas) {
    GameObject* o = box("Body", {0, 0});
    steps(5);
    o->SetActive(false);
    Vector3 held = o->transform().position();
    steps(20);
    EXPECT_EQ(o->transform().position(), held);
    o->SetActive(true);
    steps(1);
    EXPECT_LT(o->transform().position().y, held.y);
}

// Gravity and angular drag are off, so each velocity can be traced to the one push before it. The
// parts build on each other: the later expectations include the speed that earlier pushes left
// behind.
TEST_F(PhysicsBodyTest, AForceActsForOneStepAndAForceAtAPointAlsoTurns) {
    Physics2D::setGravity({0, 0});
    GameObject* o = box("Body", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->mass = 2;
    rb->angularDrag = 0;
    rb->AddForce({100, 0});
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 100.f / 2 * 0.02f, 1e-4f) << "a = F / m over one 0.02 s step";
    // If the force were kept, the speed would grow by 1 in each of these steps and reach 6. It
    // stays at 1 because a force counts for the next step alone.
    steps(5);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f) << "and then cleared";

    // The point is given relative to the centre of mass, so the 0.5 is the lever arm itself. The
    // same push also moves the body as a whole, by 10 / 2 * 0.02 = 0.1.
    rb->AddForceAtPosition({0, 10}, rb->worldCenterOfMass() + Vector2{0.5f, 0});
    steps(1);
    EXPECT_GT(rb->angularVelocity(), 0) << "a push up on the right turns it counter-clockwise";
    EXPECT_NEAR(rb->velocity().y, 10.f / 2 * 0.02f, 1e-4f);

    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    // Read without a step in between: the impulse adds 4 / 2 = 2 to the 0.1 the body already had.
    // An impulse that waited for the step would leave 0.1 here.
    EXPECT_NEAR(rb->velocity().y, 0.1f + 2, 1e-4f) << "an impulse changes the velocity at once";
}

TEST_F(PhysicsBodyTest, InertiaIsComputedFromMassAndShapeAndCanBeSet) {
    Physics2D::setGravity({0, 0});
    GameObject* o = box("Body", {0, 0}, {2, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->mass = 3;
    // The step lets the body take up its shape and the new mass before the inertia is read. For a
    // 2 by 1 box of mass 3 that gives 3 * 5 / 12 = 1.25.
    steps(1);
    EXPECT_NEAR(rb->inertia(), 3 * (4 + 1) / 12.f, 1e-4f) << "m (w² + h²) / 12";

    // A value set by hand replaces the computed one at once and must also survive the step below,
    // where it decides how fast the body turns.
    rb->setInertia(0.31f);
    EXPECT_FLOAT_EQ(rb->inertia(), 0.31f);
    rb->angularDrag = 0;
    // The body's centre is at the origin, so a force of 1 upward at x = 1 has a lever arm of 1.
    // One step then gives about 0.0645 radians per second, which the body reports as roughly 3.7
    // degrees per second; hence the conversion in the check.
    rb->AddForceAtPosition({0, 1}, {1, 0});  // torque 1
    steps(1);
    EXPECT_NEAR(rb->angularVelocity() * kDeg2Rad, 1 / 0.31f * 0.02f, 1e-3f) << "α = τ / I";
}

TEST_F(PhysicsBodyTest, VelocitiesReadAndWriteInDegrees) {
    Physics2D::setGravity({0, 0});
    GameObject* o = box("Body", {0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->angularDrag = 0;
    rb->setAngularVelocity(90);
    rb->setVelocity({1, 2});
    steps(50);
    // Fifty steps are one second, so 90 degrees per second must end at 90 degrees. Had the value
    // been passed on as radians, the angle would be far off. Body and transform are checked
    // separately because they have to agree.
    EXPECT_NEAR(rb->rotation(), 90, 0.01f);
    EXPECT_NEAR(o->transform().rotation(), 90, 0.01f);
    EXPECT_NEAR(rb->position().x, 1, 1e-3f);
    EXPECT_NEAR(rb->position().y, 2, 1e-3f);
}

// No step has run and the object has no collider, so the velocity must be remembered by the
// component, be readable straight away and be handed over when the body is made. The body then
// moves 3 units in one second without any shape.
TEST_F(PhysicsBodyTest, SettingVelocityBeforeTheBodyExistsIsKept) {
    Physics2D::setGravity({0, 0});
    GameObject* o = scene().CreateObject("Late");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->setVelocity({3, 0});
    EXPECT_EQ(rb->velocity(), Vector2(3, 0));
    steps(50);
    EXPECT_NEAR(o->transform().position().x, 3, 1e-3f);
}

// The root has no body of its own; the two parts do. Moving the root therefore changes the parts'
// transforms from outside the simulation, and the bodies have to take up that move without losing
// their speed.
TEST_F(PhysicsBodyTest, MovingAParentMovesTheBodiesBelowItKeepingTheirVelocity) {
    Physics2D::setGravity({0, 0});
    GameObject* root = scene().CreateObject("Fighter");
    GameObject* head = box("Head", {0, 2}, {1, 1}, false, &root->transform());
    GameObject* foot = box("Foot", {0, -2}, {1, 1}, false, &root->transform());
    head->GetComponent<Rigidbody2D>()->setVelocity({1, 0});
    steps(10);
    ASSERT_NEAR(head->transform().position().x, 0.2f, 1e-3f);

    // Each frame of a revive the root is put back at a point; the parts follow it.
    root->transform().setPosition({5, 0});
    steps(1);
    // The head was at 0.2 and is carried to 5.2 with its parent. The extra 0.02 is one step at
    // speed 1, which shows that it kept moving in the same step that took up the new place.
    EXPECT_NEAR(head->transform().position().x, 5.2f + 0.02f, 1e-3f);
    EXPECT_NEAR(head->GetComponent<Rigidbody2D>()->position().x, 5.22f, 1e-3f);
    EXPECT_NEAR(head->GetComponent<Rigidbody2D>()->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(foot->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(foot->transform().position().y, -2, 1e-3f);

    root->transform().setRotation(90);  // turns the parts about the root
    steps(1);
    // The foot hangs 2 below the root at (5, 0). A quarter turn counter-clockwise takes the offset
    // (0, -2) to (2, 0), so it ends at (7, 0) and is itself turned by 90 degrees.
    EXPECT_NEAR(foot->transform().position().x, 7, 1e-3f);
    EXPECT_NEAR(foot->transform().position().y, 0, 1e-3f);
    EXPECT_NEAR(foot->GetComponent<Rigidbody2D>()->rotation(), 90, 1e-3f);
}

TEST_F(PhysicsBodyTest, AParkedFighterMovedAndActivatedStartsAtItsNewPlace) {
    // The endless mode parks fighters inactive and later brings one in at a
    // spawn point: moved first, then activated.
    Physics2D::setGravity({0, 0});
    // Runs once with a part that has never been stepped before it is parked and once with one that
    // has, because the velocity and pose come from different states in the two passes.
    for (bool steppedBefore : {false, true}) {
        SCOPED_TRACE(steppedBefore ? "was active for a while" : "parked from the start");
        GameObject* root = scene().CreateObject("Enemy");
        GameObject* part = box("Part", {0, 1}, {1, 1}, false, &root->transform());
        part->GetComponent<Rigidbody2D>()->setVelocity({1, 0});
        if (steppedBefore) steps(5);
        root->SetActive(false);
        steps(5);
        Vector2 before = part->transform().position();
        root->transform().setPosition({10, 20});
        root->SetActive(true);
        steps(1);
        // The part follows the root by 10 and then moves 0.02 in the single step after activation,
        // so the velocity of 1 has outlasted the inactive time. Its starting x differs between the
        // passes, which is why it is measured and not written out.
        EXPECT_NEAR(part->transform().position().x, before.x + 10 + 0.02f, 1e-3f);
        EXPECT_NEAR(part->transform().position().y, 21, 1e-3f);
        // Clears the fighter away before the next pass, which builds another one at the same
        // place.
        Destroy(root);
        steps(1);
    }
}

// Checks both directions without a step between write and read: a moved transform shows in the
// body, and a moved body shows in the transform. After the final step only x and the angle are
// compared, because gravity is on and changes y.
TEST_F(PhysicsBodyTest, ReadingABodyMovedByCodeGivesTheNewPoseBeforeTheStep) {
    GameObject* o = box("Body", {0, 0});
    steps(2);
    o->transform().setPosition({4, 4});
    EXPECT_EQ(o->GetComponent<Rigidbody2D>()->position(), Vector2(4, 4));
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setPosition({-1, 1});
    rb->setRotation(30);
    EXPECT_EQ(o->transform().position(), Vector3(-1, 1, 0));
    EXPECT_FLOAT_EQ(o->transform().rotation(), 30);
    EXPECT_FLOAT_EQ(rb->rotation(), 30);
    steps(1);
    EXPECT_NEAR(o->transform().position().x, -1, 1e-4f);
    EXPECT_NEAR(o->transform().rotation(), 30, 1e-3f);
}

// The hand gets its speed before the weld is made, and both bodies have been through a step by
// then. Attaching the stick must therefore work on bodies that are already running, and the
// stick's collider must not go over to the parent's body.
TEST_F(PhysicsBodyTest, ABodyMadeAChildOfAnotherKeepsItsOwnBodyAndWeldsToIt) {
    // The game makes a picked-up weapon a child of the holding part and welds it there.
    Physics2D::setGravity({0, 0});
    GameObject* hand = box("Hand", {0, 0});
    GameObject* stick = box("Stick", {3, 0}, {0.2f, 2});
    auto* handBody = hand->GetComponent<Rigidbody2D>();
    handBody->setVelocity({2, 0});
    steps(1);
    stick->transform().SetParent(&hand->transform());
    // The mount is set in the hand's frame before the joint is added. The later checks expect
    // exactly this local pose, so it must be in place when the weld takes effect.
    stick->transform().setLocalPosition({0, 1});
    stick->transform().setLocalRotation(-90);
    auto* weld = stick->AddComponent<FixedJoint2D>();
    weld->connectedBody = handBody;
    steps(1);
    EXPECT_EQ(stick->GetComponent<Collider2D>()->attachedRigidbody(), stick->GetComponent<Rigidbody2D>());
    EXPECT_EQ(world->bodyCount(), 2) << "the stick keeps a body of its own";
    EXPECT_EQ(world->jointCount(), 1);
    for (int i = 0; i < 20; ++i) {
        steps(1);
        // Parents are written first, so the child's transform matches its own body.
        ASSERT_NEAR(stick->transform().position().x, stick->GetComponent<Rigidbody2D>()->position().x, 1e-4f);
        // The weld holds the mount: the stick stays put in the hand's frame.
        ASSERT_NEAR(stick->transform().localPosition().x, 0, 1e-3f);
        ASSERT_NEAR(stick->transform().localPosition().y, 1, 1e-3f);
        ASSERT_NEAR(stick->transform().localRotation(), -90, 0.05f);
    }
    EXPECT_GT(hand->transform().position().x, 0.3f) << "the pair moves on together";
    // The stick's centre sits above the hand, which puts the pair's centre above the line the hand
    // moves along. Pushing to the right below the centre turns the pair counter-clockwise, hence a
    // positive angle.
    EXPECT_GT(hand->transform().rotation(), 1) << "and turns: the hand's momentum was off the pair's centre";
}

TEST_F(PhysicsBodyTest, BoxesFollowTheObjectsScale) {
    floor(0);
    GameObject* crate = box("Crate", {0, 3});
    crate->transform().setLocalScale({2, 3, 1});
    steps(100);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.02f) << "a 1x1 box scaled 2x3 rests on its half height";
    // Scaled down on the spot, the crate is centred at 1.5 with its bottom at 1, so it has to fall
    // another 1 unit. A shape that kept its old size would leave it hanging at 1.5.
    crate->transform().setLocalScale({1, 1, 1});
    steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenMakeOneCompoundBody) {
    floor(0);
    GameObject* body = scene().CreateObject("Dumbbell");
    body->transform().setPosition({0, 2});
    auto* rb = body->AddComponent<Rigidbody2D>();
    // The mass belongs to the whole compound and is shared out by area. The boxes have areas 1 and
    // 2, so the centre lies at (-1 + 3) / 3, about 0.67 to the right of the object's own origin.
    rb->mass = 4;
    box("Left", {-1, 2}, {1, 1}, true, &body->transform());
    box("Right", {1.5f, 2}, {2, 1}, true, &body->transform());
    steps(1);
    EXPECT_EQ(world->bodyCount(), 1) << "one body for both boxes";
    Vector2 centre = rb->worldCenterOfMass();
    EXPECT_NEAR(centre.x, (-1 * 1 + 1.5f * 2) / 3.f, 1e-3f) << "mass spread by area";
    steps(100);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->transform().rotation(), 0, 0.1f);
}

TEST_F(PhysicsBodyTest, KinematicAndStaticBodiesAreNotPushed) {
    Physics2D::setGravity({0, 0});
    GameObject* mover = box("Mover", {0, 0});
    auto* kinematic = mover->GetComponent<Rigidbody2D>();
    kinematic->bodyType = RigidbodyType2D::Kinematic;
    kinematic->setVelocity({1, 0});
    GameObject* wall = box("Wall", {5, 0});
    wall->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* ball = box("Ball", {2, 0}, {0.5f, 0.5f});
    ball->GetComponent<Rigidbody2D>()->setVelocity({-3, 0});
    steps(150);
    EXPECT_NEAR(mover->transform().position().x, 3, 1e-3f) << "the kinematic body keeps its velocity";
    EXPECT_FLOAT_EQ(wall->transform().position().x, 5);
    // Even without any bounce the mover would carry the ball along at its own speed of 1. A ball
    // that kept its leftward motion would have passed through.
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0) << "the ball bounced off the kinematic body";
}

TEST_F(PhysicsBodyTest, ContinuousDetectionStopsAFastBodyTunnelling) {
    Physics2D::setGravity({0, 0});
    // The wall has a dynamic body on purpose: Box2D sweeps ordinary fast bodies against static
    // ones anyway, so a static wall would not show what the setting does. The large mass keeps the
    // hit from pushing it away noticeably.
    GameObject* wall = box("Wall", {0, 0}, {0.2f, 4});
    wall->GetComponent<Rigidbody2D>()->mass = 100;
    GameObject* bullet = box("Bullet", {-5, 0}, {0.1f, 0.1f});
    auto* rb = bullet->GetComponent<Rigidbody2D>();
    rb->collisionDetection = CollisionDetectionMode2D::Continuous;
    rb->setVelocity({400, 0});  // 8 units per step, far more than the wall is thick
    steps(5);
    EXPECT_LT(bullet->transform().position().x, 0) << "stopped at the wall";

    // The same pair once more, 10 units higher so that it cannot meet the first, with the
    // detection mode left alone. It proves that the setting makes the difference and not the speed
    // or sizes chosen.
    GameObject* ghost = box("Ghost", {-5, 10}, {0.1f, 0.1f});
    box("Wall2", {0, 10}, {0.2f, 4})->GetComponent<Rigidbody2D>()->mass = 100;
    ghost->GetComponent<Rigidbody2D>()->setVelocity({400, 0});
    steps(5);
    EXPECT_GT(ghost->transform().position().x, 0) << "without it a dynamic pair tunnels";
}

// Debian's Box2D asserts on shapes without area, negative damping, limits out
// of order (a NaN limit among them) or a joint from a body to itself; the
// layer must keep such values from it (an assert would end the whole run).
TEST_F(PhysicsBodyTest, DegenerateSettingsDoNotReachBox2D) {
    floor(0);
    GameObject* flat = box("Flat", {0, 2}, {0, 0});
    GameObject* dot = scene().CreateObject("Dot");
    dot->transform().setPosition({2, 2});
    dot->AddComponent<Rigidbody2D>()->linearDrag = -1;
    dot->AddComponent<CircleCollider2D>()->radius = 0;
    dot->GetComponent<Rigidbody2D>()->angularDrag = std::nanf("");
    GameObject* squashed = box("Squashed", {4, 2});
    squashed->transform().setLocalScale({0, 1, 1});
    auto* rb = squashed->GetComponent<Rigidbody2D>();
    rb->mass = 0;
    rb->setInertia(0);
    auto* self = squashed->AddComponent<HingeJoint2D>();
    // The hinge connects the body to itself, so no joint may come of it. That leaves two joints to
    // count: the ones on the bar and on the loose box.
    self->connectedBody = rb;
    GameObject* bar = box("Bar", {6, 2});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->useLimits = true;
    hinge->limits = {30, -30};
    GameObject* loose = box("Loose", {8, 2});
    auto* unlimited = loose->AddComponent<HingeJoint2D>();
    unlimited->useLimits = true;
    steps(1);
    // Written after a step, so this value takes the path that updates an existing joint. The
    // reversed limits above take the other path, where they are present when the joint is made.
    unlimited->limits = {std::nanf(""), 10};  // after the joint is made
    steps(49);
    EXPECT_EQ(world->jointCount(), 2) << "the hinge to itself makes none";
    EXPECT_NEAR(hinge->jointAngle(), 0, 31);
    // Without a shape to land on, a body would fall 5.1 units in 50 steps, from 2 to about -3.
    // Staying above -0.1 means that the flat, the zero-radius and the squashed collider still hold
    // their bodies up.
    for (GameObject* o : {flat, dot, squashed, loose}) EXPECT_GT(o->transform().position().y, -0.1f) << o->name;
    EXPECT_FLOAT_EQ(squashed->transform().rotation(), 0) << "no inertia: no turning";
}

// Box2D asserts a body's pose is a number: a body or static collider whose
// object stands at NaN is not made, with one error, until it stands somewhere.
TEST_F(PhysicsBodyTest, NothingIsMadeAtAPoseThatIsNotANumber) {
    floor(0);
    // One object has a body and the other only a collider, and the bad coordinate is x in one and
    // y in the other, so both kinds of object and both axes are covered.
    GameObject* body = box("Body", {std::nanf(""), 3});
    GameObject* wall = box("Wall", {5, std::nanf("")}, {1, 1}, true);
    steps(10);
    EXPECT_EQ(world->bodyCount(), 0);
    for (const char* name : {"physics: /Body: ", "physics: /Wall: "}) {
        int errors = 0;
        for (const std::string& line : Log::lines()) errors += line.find(name) != std::string::npos;
        // Ten steps have run by now, so a message repeated at each step would be counted ten
        // times.
        EXPECT_EQ(errors, 1) << name;
    }
    body->transform().setPosition({5, 3});
    wall->transform().setPosition({5, 1.5f});
    steps(50);
    // The wall's top is at 2, so the box comes to rest with its centre at 2.5. Had the wall not
    // been made, it would have gone on to the floor and rested at 0.5.
    EXPECT_NEAR(body->transform().position().y, 2.5f, 0.02f) << "made now, it fell onto the wall, made now too";
}

// A body the solver has turned to NaN leaves the world with one error, its
// object where it last stood; the rest of the world steps on.
TEST_F(PhysicsBodyTest, ABodyTurnedToNaNLeavesTheWorldWhereItLastStood) {
    floor(0);
    GameObject* broken = box("Broken", {0, 3});
    GameObject* other = box("Other", {5, 3});
    steps(5);
    // Taken while the pose is still good. The exact comparison later also fails if a NaN reaches
    // the transform, since a NaN is not equal even to itself.
    Vector3 stood = broken->transform().position();
    broken->GetComponent<Rigidbody2D>()->setVelocity({std::nanf(""), 0});
    steps(60);
    EXPECT_EQ(broken->transform().position(), stood);
    int errors = 0;
    for (const std::string& line : Log::lines()) errors += line.find("physics: /Broken: ") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // The fall from 3 takes about 36 steps, most of them after the other body broke, so a world
    // that had stopped stepping would leave this box in the air.
    EXPECT_NEAR(other->transform().position().y, 0.5f, 0.02f) << "it fell and rests on the floor";
}

}  // namespace
}  // namespace flail::test
