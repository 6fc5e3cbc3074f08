// The leg stabiliser and the tracked point.
#include "fighter/BodyPart.h"
#include "fighter/LegStabiliser.h"
#include "fighter/TrackedPointOnDeath.h"
#include "platform/core/Time.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

class StabiliserTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        f = fighter("Brawler");
        fix = part(*f, "3Quad_Leg_Left").GetComponent<LegStabiliser>();
        ASSERT_NE(fix, nullptr);
        frames(1);
    }
    // Puts the right leg's point `distance` from the left one.
    void placeAt(float distance) {
        Vector3 main = fix->pointMain->position();
        fix->pointDual->setPosition({main.x + distance, main.y, main.z});
    }
    // A body without gravity far above the fighter, to stand in for a segment.
    Rigidbody2D* freeBody(const char* name) {
        GameObject* o = scene().CreateObject(std::string(name) + "StandIn");
        o->transform().setPosition({0, 40 + float(scene().objectCount()) * 3, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        o->AddComponent<BoxCollider2D>();
        return body;
    }
    GameObject* f = nullptr;
    LegStabiliser* fix = nullptr;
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

// The legs are held too close every frame; the left upper leg's push goes to
// a free stand-in body, whose velocity counts the pushes.
TEST_F(StabiliserTest, OneCorrectionPerHalfRealSecond) {
    Rigidbody2D* standIn = freeBody("Upper");
    fix->swapMain->rg2d = standIn;
    auto heldClose = [&](int n) {
        for (int i = 0; i < n; ++i) {
            placeAt(0.3f);
            frames(1);
        }
    };
    heldClose(3);  // the first correction and at least one physics step
    const Vector2 once = standIn->velocity();
    ASSERT_GT(once.magnitude(), 0);
    heldClose(26);  // 29/60 real seconds: every check is ignored
    EXPECT_NEAR(standIn->velocity().x, once.x, 1e-4);
    EXPECT_NEAR(standIn->velocity().y, once.y, 1e-4);
    heldClose(6);  // half a second after the correction the next one comes
    EXPECT_GT((standIn->velocity() - once).magnitude(), 0.5f * once.magnitude());
}

// Each leg goes away from where the other leg's point lay at set-up, the lower
// leg along the same line with 0.6 of its upper leg's push.
TEST_F(StabiliserTest, LowerLegsGetSixTenthsOfThePushTheSameWay) {
    // Free bodies of equal mass stand in for the four segments, so the
    // velocity each gains in one step measures the push it was given.
    BodyPart* segments[] = {fix->swapMain.get(), fix->swapMain_2.get(), fix->swapDual.get(),
                                  fix->swapDual_2.get()};
    for (BodyPart* s : segments) {
        s->rg2d = freeBody(s->name().c_str());
        s->power = fix->swapMain->power;
    }
    fix->checking = false;
    placeAt(0.3f);
    // Away from the marker each leg keeps of the other leg's place.
    const Vector2 leftAway = Vector2(fix->pointMain->position()) - Vector2(fix->transMainDirec->position());
    const Vector2 rightAway = Vector2(fix->pointDual->position()) - Vector2(fix->transDualDirec->position());
    fix->checking = true;
    fix->Update();
    ASSERT_TRUE(fix->ignore);
    fix->checking = false;
    frames(2);  // at least one physics step
    struct Leg {
        const char* name;
        BodyPart *upper, *lower;
        Vector2 away;
    };
    for (const Leg& leg : {Leg{"left", segments[0], segments[1], leftAway},
                           Leg{"right", segments[2], segments[3], rightAway}}) {
        SCOPED_TRACE(leg.name);
        Vector2 up = leg.upper->rg2d->velocity(), low = leg.lower->rg2d->velocity();
        ASSERT_GT(up.magnitude(), 0);
        EXPECT_NEAR(Vector2::Dot(up.normalized(), leg.away.normalized()), 1, 1e-3);
        EXPECT_NEAR(low.x, 0.6f * up.x, 1e-3 * up.magnitude());
        EXPECT_NEAR(low.y, 0.6f * up.y, 1e-3 * up.magnitude());
    }
}

using StabiliserWholeFighterTest = FighterTest;

// Every kind standing still on the floor: the leg stabiliser must never find
// its knees too close, or it keeps kicking the legs apart.
TEST_F(StabiliserWholeFighterTest, IdleFightersAreNotPushedApart) {
    struct Kind {
        const char* name;
        float scale;  // feet on the floor with the root 6.84 units up at scale 1
    };
    const Kind kinds[] = {{"Player", 1}, {"Brawler", 1}, {"Kicker", 1.1f}, {"Boxer", 0.95f}, {"Brute", 1.3f},
                          {"Ninja", 0.85f}};
    std::string objects = R"({"name": "GUI", "components": [{"type": "LevelScreens"}]}, {"template": "level/Arena"})";
    float x = -40;
    for (const Kind& k : kinds) {
        objects += R"(, {"template": "fighters/)" + std::string(k.name) + R"(", "name": "Idle)" + k.name +
                   R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(-27 + 6.84f * k.scale) + "]";
        if (std::string(k.name) != "Player") objects += R"(, "components": [{"type": "EnemyDriver", "enabled": false}])";
        objects += "}";
        x += 16;
    }
    build(R"({"objects": [)" + objects + "]}");
    struct Watch {
        const char* kind;
        LegStabiliser* fix;
        bool wasIgnoring = false;
        int pushes = 0;
    };
    std::vector<Watch> watches;
    for (const Kind& k : kinds) {
        auto* fix = part(*scene().Find(std::string("Idle") + k.name), "3Quad_Leg_Left").GetComponent<LegStabiliser>();
        ASSERT_NE(fix, nullptr) << k.name;
        watches.push_back({k.name, fix});
    }
    auto watchFor = [&](float realSeconds) {
        for (int frame = 0; frame < int(realSeconds * 60); ++frame) {
            frames(1);
            for (Watch& w : watches) {
                if (w.fix->ignore && !w.wasIgnoring) ++w.pushes;  // a correction opens the ignore window
                w.wasIgnoring = w.fix->ignore;
            }
        }
    };
    // Frozen as a level starts: the checks go on in real time, and pushes
    // would pile up and kick out when time resumes.
    Time::setTimeScale(0);
    watchFor(5);
    for (const Watch& w : watches) EXPECT_EQ(w.pushes, 0) << w.kind << " frozen";
    Time::setTimeScale(1);
    watchFor(10);
    for (const Watch& w : watches) EXPECT_EQ(w.pushes, 0) << w.kind << " standing";
}

TEST_F(StabiliserWholeFighterTest, TrackedPointRidesOnTheHeadAndComesBack) {
    GameObject* f = fighter("Player");
    frames(1);
    GameObject& point = part(*f, "FollowPoint");
    auto* track = point.GetComponent<TrackedPointOnDeath>();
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
