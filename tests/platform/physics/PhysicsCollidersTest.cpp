// Colliders that code makes into shapes Box2D would assert on (a huge scale,
// a shape dragged far from its body): each is left out of the world with one
// logged error, the world steps on, and the collider comes back once it is a
// shape Box2D takes again.
#include <cmath>
#include <functional>
#include <string>

#include "support/PhysicsFixture.h"

#include "platform/core/Log.h"

namespace flail::test {
namespace {

int linesWith(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : Log::lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

struct DegenerateCase {
    const char* name;
    const char* refused;  // the object whose collider is left out
    std::function<void(GameObject& body)> spoil, mend;
    friend void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsCollidersDegenerateTest : public PhysicsTest, public ::testing::WithParamInterface<DegenerateCase> {};

// A body held up by its collider on an upper floor, over a lower one; a
// second body rests beside it all along.
TEST_P(PhysicsCollidersDegenerateTest, IsLeftOutWithOneErrorAndTheWorldStepsOn) {
    const DegenerateCase& c = GetParam();
    box("Upper", {0, -0.5f}, {4, 1}, true);
    box("Lower", {0, -20.5f}, {100, 1}, true);
    box("Beside", {10, -0.5f}, {4, 1}, true);
    GameObject* body = box("Body", {0, 0.5f});
    GameObject* blade = box("Blade", {0, 0.5f}, {1, 1}, true, &body->transform());
    GameObject* other = box("Other", {10, 0.5f});
    ASSERT_TRUE(blade->GetComponent<BoxCollider2D>()->attachedRigidbody());
    steps(25);
    ASSERT_NEAR(body->transform().position().y, 0.5f, 0.05f) << "it rests on the upper floor";
    const std::string error = std::string("physics: ") + c.refused + ": ";

    c.spoil(*body);
    long long before = world->steps();
    steps(100);
    EXPECT_EQ(world->steps(), before + 100);
    EXPECT_EQ(linesWith(error), 1) << "said once, not at every step";
    EXPECT_LT(body->transform().position().y, -1) << "nothing holds it up: it fell through the upper floor";
    EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f) << "the rest of the world goes on as before";

    c.mend(*body);
    steps(150);
    EXPECT_NEAR(body->transform().position().y, -19.5f, 0.3f) << "its collider is back: it stands on the lower floor";
    EXPECT_EQ(linesWith(error), 1);
    Vector2 p = body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsColliders, PhysicsCollidersDegenerateTest,
    ::testing::Values(
        // So huge that its inertia overflows a float: the body's mass would
        // turn to NaN and spread through its contacts to the whole world.
        DegenerateCase{"HugeScale", "/Body",
                       [](GameObject& b) { b.transform().setLocalScale({1e20f, 1e20f, 1}); },
                       [](GameObject& b) { b.transform().setLocalScale({1, 1, 1}); }},
        // Not a number at all.
        DegenerateCase{"ScaleNotANumber", "/Body",
                       [](GameObject& b) { b.transform().setLocalScale({NAN, 1, 1}); },
                       [](GameObject& b) { b.transform().setLocalScale({1, 1, 1}); }},
        // The blade, a solid a hundred thousand units out, would lose the
        // body's inertia to rounding (Box2D asserts it stays positive); the
        // body's own box is taken off so that nothing holds it up.
        DegenerateCase{"ShapeFarFromItsBody", "/Body/Blade",
                       [](GameObject& b) {
                           b.GetComponent<BoxCollider2D>()->setEnabled(false);
                           b.transform().Find("Blade")->setLocalPosition({1e5f, 0, 0});
                       },
                       [](GameObject& b) { b.transform().Find("Blade")->setLocalPosition({0, 0, 0}); }}));

}  // namespace
}  // namespace flail::test
