// The Sandbox arena: every fighter kind, shaken for 30 simulated seconds,
// must stay in one piece.
#include <cmath>

#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "platform/core/Random.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
struct Link {
    Ref<Health> owner;  // the fighter; a dead one is taken apart on purpose
    Ref<Rigidbody2D> a, b;
    Vector2 localOnA, localOnB;  // the joint's anchor in each body's frame
    std::string name;
};

Vector2 worldPoint(Rigidbody2D& body, Vector2 local) {
    return Vector2(body.transform().TransformPoint({local.x, local.y, 0}));
}
}  // namespace

using SandboxTest = FighterTest;

TEST_F(SandboxTest, SandboxFightersHoldTogetherUnderPushes) {
    ASSERT_TRUE(engine->loadScene("Sandbox"));
    auto fighters = scene().FindGameObjectsWithTag("Enemy");
    fighters.push_back(scene().FindWithTag("Player"));
    ASSERT_EQ(fighters.size(), 6u);
    frames(1);

    // Every weld and hinge, with its anchor seen from both bodies.
    std::vector<Link> links;
    for (auto* joint : scene().FindObjectsOfType<Joint2D>()) {
        Rigidbody2D* a = joint->attachedRigidbody();
        Rigidbody2D* b = joint->connectedBody;
        ASSERT_TRUE(a && b) << joint->name();
        Vector2 world = worldPoint(*a, joint->anchor);
        Vector3 onB = b->transform().InverseTransformPoint({world.x, world.y, 0});
        links.push_back({joint->GetComponentInParent<Health>(), a, b, joint->anchor, {onB.x, onB.y},
                         joint->name()});
    }
    ASSERT_GE(links.size(), 6u * 13u);

    std::vector<BodyPart*> parts = scene().FindObjectsOfType<BodyPart>();
    std::vector<Vector2> start;
    for (auto* p : parts) start.push_back(p->rg2d->position());
    Random::seed(11);
    for (int frame = 0; frame < 30 * 60; ++frame) {
        if (frame % 20 == 0) {
            // Knock-back sized like the hardest hits of a fight.
            auto* p = parts[size_t(Random::Range(0, int(parts.size())))];
            Vector2 dir{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
            p->rg2d->AddForce(dir.normalized() * 800);
        }
        frames(1);
    }
    EXPECT_GE(physics->steps(), 1490);
    float farthest = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        farthest = std::max(farthest, Vector2::Distance(start[i], parts[i]->rg2d->position()));
    EXPECT_GT(farthest, 3.f);  // the pushes really threw parts around
    int checked = 0;
    for (auto& link : links) {
        if (!link.owner || link.owner->deathed) continue;
        ++checked;
        ASSERT_TRUE(link.a && link.b);
        Vector2 pa = worldPoint(*link.a, link.localOnA), pb = worldPoint(*link.b, link.localOnB);
        ASSERT_TRUE(std::isfinite(pa.x) && std::isfinite(pa.y)) << link.name;
        EXPECT_LT(Vector2::Distance(pa, pb), 0.25f) << link.name << " drifted apart";
    }
    EXPECT_GE(checked, 13 * 3);  // most fighters are still standing
    for (auto* p : scene().FindObjectsOfType<BodyPart>()) {
        Vector2 pos = p->rg2d->position();
        EXPECT_TRUE(std::fabs(pos.x) < 52 && std::fabs(pos.y) < 30) << p->name() << " left the arena";
    }
}
