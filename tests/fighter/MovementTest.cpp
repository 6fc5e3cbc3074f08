// Movement forces: spin, ramp, steering caps, pushes and their locks, gravity by side.
#include <algorithm>
#include <cmath>

#include "fighter/Movement.h"
#include "platform/core/Time.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

class MovementTest : public FighterTest {
protected:
    // A root with its movement, a main body at `y` and a second part.
    Movement* mover(float y = -5, float gravity = 0, float lock = 1, const char* name = "F") {
        // Each one well apart from the others, so they never touch.
        float x = 20.f * float(movers++);
        build(std::string(R"({"objects": [{"name": ")") + name + R"(", "components": [
            {"type": "Movement", "body2d": "Body", "power": 100, "timeLockControl": )" +
              std::to_string(lock) + R"(, "gravity": )" + std::to_string(gravity) + R"(}],
            "children": [
              {"name": "Body", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "components": [
                {"type": "Rigidbody2D", "angularDrag": 0}, {"type": "BoxCollider2D"}]},
              {"name": "Limb", "position": [)" + std::to_string(x + 3) + ", " + std::to_string(y) + R"(], "components": [
                {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]}]})");
        auto* m = scene().Find(name)->GetComponent<Movement>();
        frames(1);  // first update
        return m;
    }
    Rigidbody2D& limb(const char* name = "F") {
        return *scene().Find(std::string("/") + name + "/Limb")->GetComponent<Rigidbody2D>();
    }
    // Runs frames until the steering lock ends; returns how many.
    int framesUntilUnlocked(Movement& m, int limit = 2000) {
        int n = 0;
        while (m.isAdded && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    int movers = 0;
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::speedVelocity = 0;
    }
};

TEST_F(MovementTest, FirstUpdateSetsItsTuning) {
    Movement* m = mover();
    EXPECT_FLOAT_EQ(m->moveSpeed, 25);
    EXPECT_FLOAT_EQ(m->speedVelocity, 0.1f);  // game speed 0 gives the 0.1 step
    EXPECT_EQ(m->bodies2d.size(), 2u);
    EXPECT_FLOAT_EQ(m->power, 100);
}

TEST_F(MovementTest, SpinFollowsTheSteeringAngle) {
    struct Case {
        float h, v, degreesPerSecond;
    };
    const Case cases[] = {{-1, 0, 180}, {0, 1, 90}, {0, -1, -90}, {1, 0, 0}, {0, 0, 0}};
    int i = 0;
    for (Case c : cases) {
        SCOPED_TRACE(c.degreesPerSecond);
        std::string name = "F" + std::to_string(i++);
        Movement* m = mover(-5, 0, 1, name.c_str());
        m->inranger = true;  // no steering velocity: only the spin
        float before = m->body2d->rotation();
        m->setHV(c.h, c.v);
        frames(60);
        EXPECT_NEAR(m->body2d->rotation() - before, c.degreesPerSecond, 0.5f);
    }
}

TEST_F(MovementTest, RampReachesItsCapOnThe250thFrame) {
    Movement* m = mover();
    m->speedTemp = 0;
    for (int frame = 1; frame <= 249; ++frame) frames(1);
    EXPECT_LT(m->speedTemp, 25);
    frames(1);
    EXPECT_FLOAT_EQ(m->speedTemp, 25.00006f);
    frames(10);
    EXPECT_FLOAT_EQ(m->speedTemp, 25.00006f);  // no further growth
}

TEST_F(MovementTest, CapsAreTestedBeforeTheAddition) {
    Movement* m = mover();
    m->speedTemp = 10;
    m->body2d->setVelocity({24.9f, -30});
    m->setHV(1, 1);
    Time::setTimeScale(0);  // no physics step: only the frame logic changes velocity
    frames(1);
    // x was under the cap: one addition takes it above; y was over it: untouched.
    EXPECT_NEAR(m->body2d->velocity().x, 24.9f + 10.1f, 1e-4);
    EXPECT_NEAR(m->body2d->velocity().y, -30, 1e-4);
    frames(1);
    EXPECT_NEAR(m->body2d->velocity().x, 35.0f, 1e-4);  // now over the cap: no more
    m->setHV(-1, 0);
    m->body2d->setVelocity({-30, 0});
    frames(1);
    EXPECT_NEAR(m->body2d->velocity().x, -30, 1e-4);  // steering against an over-cap speed cannot slow it... nor add
}

TEST_F(MovementTest, StillInputAddsNothing) {
    Movement* m = mover();
    m->setHV(0, 0);
    frames(30);
    EXPECT_NEAR(m->body2d->velocity().magnitude(), 0, 1e-4);
}

TEST_F(MovementTest, SecondPushWithinTheForceLockIsRefused) {
    Movement* m = mover(-5, 0, 1);
    m->add_force({1, 0});
    EXPECT_TRUE(m->isAdded);
    EXPECT_TRUE(m->delayAddForce);
    EXPECT_EQ(m->countAdd, 1);
    frames(6);  // 0.1 real seconds
    m->add_force({1, 0});
    EXPECT_EQ(m->countAdd, 1);  // refused: no force, no extension
    int locked = 6 + framesUntilUnlocked(*m);
    EXPECT_NEAR(locked, 60, 1);  // one period after the first push
    EXPECT_EQ(m->countAdd, 0);
}

TEST_F(MovementTest, AppliedPushesExtendTheLockByExactlyOnePeriod) {
    Movement* m = mover(-5, 0, 1);
    m->add_force({1, 0});
    frames(18);  // 0.3 s: past the force lock
    m->add_force({-1, 0});
    frames(18);
    m->add_force({1, 0});
    EXPECT_EQ(m->countAdd, 3);
    int locked = 36 + framesUntilUnlocked(*m);
    EXPECT_NEAR(locked, 120, 1);  // two periods, not three
}

TEST_F(MovementTest, LockStretchesWithTheTimeScaleAndStopsAtZero) {
    Movement* m = mover(-5, 0, 2);
    Time::setTimeScale(0.5f);
    m->add_force({1, 0});
    EXPECT_NEAR(framesUntilUnlocked(*m), 240, 1);  // 2 scaled seconds = 4 real seconds
    Time::setTimeScale(0);
    m->add_force({1, 0});
    frames(1200);
    EXPECT_TRUE(m->isAdded);
}

TEST_F(MovementTest, FullPushSetsVelocityByComponentAndPushes) {
    Movement* m = mover();
    m->body2d->setVelocity({5, 7});
    Time::setTimeScale(0);
    m->add_force({-2, 0});  // normalised (-1, 0): vx reversed, vy zeroed
    EXPECT_NEAR(m->body2d->velocity().x, -5, 1e-4);
    EXPECT_NEAR(m->body2d->velocity().y, 0, 1e-4);
    EXPECT_EQ(m->speedTemp, 0);
    Time::setTimeScale(1);
    frames(2);
    EXPECT_LT(m->body2d->velocity().x, -5.5f);  // the force came on top
}

TEST_F(MovementTest, HalfPushHasHalfTheForceAndKeepsSteering) {
    Movement* full = mover(-5, 0, 1, "Full");
    Movement* half = mover(-5, 0, 1, "Half");
    full->body2d->setVelocity({0, 0});
    half->body2d->setVelocity({0, 0});
    full->add_force({0, 1});
    half->add_force_FixAI({0, 1});
    EXPECT_FALSE(half->isAdded);
    EXPECT_TRUE(half->addForceFixAI);
    frames(1);
    float vf = full->body2d->velocity().y, vh = half->body2d->velocity().y;
    ASSERT_GT(vf, 0);
    EXPECT_NEAR(vh / vf, 0.5f, 0.02f);
    half->add_force_FixAI({0, 1});  // locked for 0.5 real seconds
    frames(1);
    EXPECT_NEAR(half->body2d->velocity().y, vh, 0.05f);
    half->setHV(1, 0);
    frames(1);
    EXPECT_GT(half->body2d->velocity().x, 0);  // steering still on
    frames(30);
    EXPECT_FALSE(half->addForceFixAI);
}

TEST_F(MovementTest, GravityFollowsTheSideOfTheMiddleLine) {
    Movement* m = mover(-0.1f, 1);
    EXPECT_FALSE(m->isUp);
    EXPECT_FLOAT_EQ(m->body2d->gravityScale, 2);
    EXPECT_FLOAT_EQ(limb().gravityScale, 1);
    float x = m->body2d->position().x;
    m->body2d->setPosition({x, 0.1f});
    frames(1);
    EXPECT_TRUE(m->isUp);
    EXPECT_FLOAT_EQ(limb().gravityScale, -1);
    EXPECT_FLOAT_EQ(m->body2d->gravityScale, -2);
    m->body2d->setPosition({x, -0.1f});
    frames(1);
    EXPECT_FALSE(m->isUp);
    EXPECT_FLOAT_EQ(m->body2d->gravityScale, 2);
}

TEST_F(MovementTest, NoGravitySwitchWhileLocked) {
    Movement* m = mover(-3, 1, 0.5f);
    m->add_force({0, 0});  // a zero push still locks
    m->body2d->setPosition({0, 3});
    m->body2d->gravityScale = 0;  // keep it there
    limb().gravityScale = 0;
    frames(10);
    EXPECT_FALSE(m->isUp);
    framesUntilUnlocked(*m);
    EXPECT_TRUE(m->isUp);  // the rule is applied once at the end
    EXPECT_FLOAT_EQ(limb().gravityScale, -1);
}

TEST_F(MovementTest, BlockFloatsForHalfASecond) {
    Movement* m = mover(-5, 1);
    m->blocked = true;
    frames(1);
    EXPECT_TRUE(m->delayBlock);
    EXPECT_FALSE(m->blocked);
    EXPECT_FLOAT_EQ(limb().gravityScale, 0);
    frames(31);
    EXPECT_FALSE(m->delayBlock);
    EXPECT_FLOAT_EQ(limb().gravityScale, 1);
}

TEST_F(MovementTest, ReviveResetsTheMovementState) {
    Movement* m = mover(-5, 1);
    m->add_force({1, 0});
    m->add_force_FixAI({1, 0});
    m->speedRo = 3;
    m->revivePlayer();
    EXPECT_FALSE(m->isAdded || m->delayAddForce || m->addForceFixAI || m->delayBlock);
    EXPECT_EQ(m->countAdd, 0);
    EXPECT_EQ(m->speedTemp, 0);
    EXPECT_EQ(m->speedRo, 1);
    frames(120);  // the pending lock finds equal counters and simply releases
    EXPECT_FALSE(m->isAdded);
}

// Limbs of two fighters jammed together knock each other again as soon as
// the parts' damage lock (0.25 real seconds) lets them, and every knock is a
// full push on both fighters. A knock-back lock shorter than that ends
// between two knocks, so the fighters get the steering back and can part.
TEST_F(MovementTest, KnocksInARowNeverHoldAFightersSteeringForGood) {
    MatchFlags::speedVelocity = 5;
    for (const char* kind : {"Player", "Brawler", "Kicker", "Boxer", "Brute", "Ninja"}) {
        SCOPED_TRACE(kind);
        GameObject* f = fighter(kind, {0, -5});
        auto* m = f->GetComponent<Movement>();
        frames(1);
        int freeFrames = 0;
        for (int frame = 0; frame < 180; ++frame) {
            if (frame % 15 == 0) m->add_force({frame % 30 ? 1.f : -1.f, 0});
            frames(1);
            if (!m->isAdded) ++freeFrames;
        }
        EXPECT_GE(freeFrames, 12 * 2) << "steering back for a few frames between every two knocks";
        Destroy(f);
        frames(1);
    }
}
