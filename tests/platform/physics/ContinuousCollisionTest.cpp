// Fast bodies against fixed solids and bullets against thin limbs, with the
// game's own physics settings: the continuous pass runs only in the steps that
// need it, and nothing may pass through what it hits.
#include "support/PhysicsFixture.h"

namespace flail::test {
namespace {

class ContinuousCollisionTest : public PhysicsTest {
protected:
    // A small part thrown straight down at `speed` onto a fixed slab whose top is at 0.
    GameObject* throwAt(float slabThickness, float speed) {
        box("Slab", {0, -slabThickness / 2}, {20, slabThickness}, true);
        GameObject* part = box("Part", {0, 3}, {0.4f, 0.4f});
        part->GetComponent<Rigidbody2D>()->setVelocity({0, -speed});
        return part;
    }
};

TEST_F(ContinuousCollisionTest, AFastPartEndsOnTopOfAnySlab) {
    // Thin slabs keep the continuous pass on; thick ones stop a part without it.
    struct Case {
        float thickness, speed;
    };
    for (Case c : {Case{0.3f, 60}, Case{0.8f, 100}, Case{3, 100}, Case{6, 100}, Case{6, 40}}) {
        SCOPED_TRACE("slab " + std::to_string(c.thickness) + " m, " + std::to_string(c.speed) + " m/s");
        scene().unloadAll();
        GameObject* part = throwAt(c.thickness, c.speed);
        steps(60);
        EXPECT_GT(part->transform().position().y, 0) << "the part came to rest on the slab";
        EXPECT_LT(part->transform().position().y, 0.6f);
    }
}

TEST_F(ContinuousCollisionTest, ABulletHitsAThinLimbInItsWay) {
    // Nothing fixed in the scene: only the bullet asks for the continuous pass.
    GameObject* limb = box("Limb", {0, 0}, {0.4f, 1.5f});
    limb->GetComponent<Rigidbody2D>()->gravityScale = 0;
    auto* log = limb->AddComponent<ContactLog>();
    GameObject* bullet = box("Bullet", {-3, 0}, {0.45f, 0.16f});
    auto* body = bullet->GetComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->mass = 0.05f;
    body->collisionDetection = CollisionDetectionMode2D::Continuous;
    body->setVelocity({80, 0});
    steps(3);
    EXPECT_EQ(log->count("enter"), 1) << "the limb felt the bullet";
    EXPECT_LT(bullet->transform().position().x, limb->transform().position().x) << "the bullet did not pass through";
}

}  // namespace
}  // namespace flail::test
