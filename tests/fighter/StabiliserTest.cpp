// The leg stabiliser and the tracked point.
#include "support/FighterFixture.h"
#include "fighter/AutoCheckOut.h"
#include "fighter/FixLegContact.h"
#include "fighter/SwapColorOnHit.h"
#include "platform/core/Time.h"
#include "state/BadLogic.h"

using namespace flail;
using namespace flail::test;

class StabiliserTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        f = fighter("Brawler");
        fix = part(*f, "3Quad_Leg_Left").GetComponent<FixLegContact>();
        ASSERT_NE(fix, nullptr);
        frames(1);
    }
    // Puts the right leg's point `distance` from the left one and runs one check.
    void placeAt(float distance) {
        Vector3 main = fix->pointMain->position();
        fix->pointDual->setPosition({main.x + distance, main.y, main.z});
    }
    GameObject* f = nullptr;
    FixLegContact* fix = nullptr;
};

TEST_F(StabiliserTest, CorrectsOnlyBelowTheMinimumDistance) {
    struct Case {
        float distance;
        bool corrects;
    };
    for (Case c : {Case{0.89f, true}, Case{0.5f, true}, Case{0.9f, false}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.distance);
        fix->ignore = false;
        fix->checking = false;  // place the points without the physics step moving them
        placeAt(c.distance);
        fix->checking = true;
        fix->Update();
        EXPECT_NEAR(fix->distance, c.distance, 1e-4);
        EXPECT_EQ(fix->ignore, c.corrects);
    }
}

TEST_F(StabiliserTest, OneCorrectionPerHalfRealSecond) {
    fix->checking = false;
    placeAt(0.3f);
    fix->checking = true;
    fix->Update();
    EXPECT_TRUE(fix->ignore);
    frames(29);  // 29/60 real seconds: every frame's check is ignored
    EXPECT_TRUE(fix->ignore);
    frames(1);   // half a second after the correction the window closes
    EXPECT_FALSE(fix->ignore);
}

TEST_F(StabiliserTest, LowerLegsGetSixTenthsOfThePush) {
    // Free bodies of equal mass stand in for the two left segments, so the
    // velocity each gains in one step measures the push it was given.
    auto freeBody = [&](const char* name) {
        GameObject* o = scene().CreateObject(name);
        o->transform().setPosition({0, 40 + float(scene().objectCount()) * 3, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        o->AddComponent<BoxCollider2D>();
        return body;
    };
    auto* upper = fix->swapMain.get();
    auto* lower = fix->swapMain_2.get();
    upper->rg2d = freeBody("UpperStandIn");
    lower->rg2d = freeBody("LowerStandIn");
    lower->power = upper->power;
    fix->checking = false;
    placeAt(0.3f);
    fix->checking = true;
    fix->Update();
    ASSERT_TRUE(fix->ignore);
    fix->checking = false;
    frames(2);  // at least one physics step
    float up = upper->rg2d->velocity().magnitude();
    float low = lower->rg2d->velocity().magnitude();
    ASSERT_GT(up, 0);
    EXPECT_NEAR(low / up, 0.6f, 1e-3);
}

TEST_F(FighterTest, TrackedPointRidesOnTheHeadAndComesBack) {
    GameObject* f = fighter("Player");
    frames(1);
    GameObject& point = part(*f, "FollowPoint");
    auto* track = point.GetComponent<AutoCheckOut>();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->_parent.get(), &f->transform());
    EXPECT_EQ(track->headPlayer.get(), f->transform().Find("HeadPlayer"));
    point.transform().setLocalPosition({3, 1, 0});
    track->_findParentHead();
    EXPECT_EQ(point.transform().parent(), f->transform().Find("HeadPlayer"));
    EXPECT_EQ(point.transform().localPosition(), Vector3(0, 0, 0));
    track->findParentPlayer();
    EXPECT_EQ(point.transform().parent(), &f->transform());
    EXPECT_EQ(point.transform().localPosition(), Vector3(0, -2.71f, 0));
}
