// World poses follow every change along the chain of parents: the pose is
// worked out once and kept, so a stale one would show here.
#include "support/EngineFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseFollowsEveryAncestorsChange) {
    GameObject* top = scene().CreateObject("Top");
    GameObject* mid = scene().CreateObject("Mid", &top->transform());
    GameObject* leaf = scene().CreateObject("Leaf", &mid->transform());
    mid->transform().setLocalPosition({1, 0, 0});
    leaf->transform().setLocalPosition({1, 0, 0});
    expectNear(leaf->transform().position(), {2, 0, 0});

    top->transform().setLocalRotation(90);  // the grandparent turns
    expectNear(leaf->transform().position(), {0, 2, 0});
    EXPECT_FLOAT_EQ(leaf->transform().rotation(), 90);

    top->transform().setLocalScale({2, 2, 1});
    expectNear(leaf->transform().position(), {0, 4, 0});
    EXPECT_FLOAT_EQ(leaf->transform().lossyScale().x, 2);

    mid->transform().setLocalPosition({0, 0, 0});  // the parent moves
    expectNear(leaf->transform().position(), {0, 2, 0});

    top->transform().setLocalPosition({5, 5, 0});
    expectNear(leaf->transform().TransformPoint({1, 0, 0}), {5, 9, 0});
}

TEST_F(TransformTest, WorldPoseFollowsANewParentAndALostOne) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    a->transform().setPosition({10, 0, 0});
    b->transform().setPosition({-10, 0, 0});
    GameObject* child = scene().CreateObject("Child", &a->transform());
    child->transform().setLocalPosition({1, 1, 0});
    expectNear(child->transform().position(), {11, 1, 0});

    child->transform().SetParent(&b->transform(), false);
    expectNear(child->transform().position(), {-9, 1, 0});

    // The parent goes without its child (only the engine's destruction of a
    // whole subtree does that in play): the child is a root again.
    auto parent = std::make_unique<GameObject>("Lone");
    parent->transform().setPosition({100, 0, 0});
    GameObject orphan("Orphan");
    orphan.transform().SetParent(&parent->transform(), false);
    orphan.transform().setLocalPosition({1, 0, 0});
    expectNear(orphan.transform().position(), {101, 0, 0});
    parent.reset();
    expectNear(orphan.transform().position(), {1, 0, 0});
    expectNear(orphan.transform().TransformPoint({1, 0, 0}), {2, 0, 0});
}
