// The enemy driver: start-up, closing in and backing off by range, the
// boxer-level turn-away with its real-second phases and guards, the half
// push's turn-away; and the far-apart indicator.
#include <cmath>

#include "control/EnemyDriver.h"
#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "match/FarEnemyIndicator.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/core/Time.h"
#include "support/FighterFixture.h"
#include "platform/core/internal/CoroutineScheduler.h"

using namespace flail;
using namespace flail::test;

namespace {
// The player's FollowPoint and the enemy's CenterPoint sit off their roots,
// so steering from or at a root would show.
constexpr Vector2 kFollowOffset{0, -3};
constexpr Vector2 kCenterOffset{1, 0};

// Rounds to the nearest frame, because a float product can fall just short: 86.99999 must give 87,
// where a plain cast would give 86.
int framesFor(float seconds) { return int(std::lround(seconds * 60)); }
}  // namespace

// level() builds a complete scene and points `enemy`, `player` and `mover` at it. A test that
// calls it in a loop has to destroy the three roots and run a frame before the next call, since
// the names are used again.
class EnemyDriverTest : public FighterTest {
protected:
    // A level with the player's FollowPoint at `target` and the enemy's
    // CenterPoint at `centre`. Bodiless fighters: only the driver moves things.
    EnemyDriver* level(bool boxer, float range, Vector2 centre = {0, 0}, Vector2 target = {30, 40},
                         bool enemyActive = true) {
        // The positions asked for are those of the child points, so the roots are shifted back by
        // the offsets: a FollowPoint at {30, 40} puts the player's root at {30, 43}, and a
        // CenterPoint at {0, 0} puts the enemy's at {-1, 0}.
        build(std::string(R"({"objects": [
            {"name": "GUI", "components": [{"type": "LevelScreens", "modeBoxer": )") +
              (boxer ? "true" : "false") + R"(}]},
            {"name": "Player", "tag": "Player", "position": )" + vec(target - kFollowOffset) + R"(,
             "components": [{"type": "Movement"}, {"type": "Health"}],
             "children": [{"name": "FollowPoint", "position": )" + vec(kFollowOffset) + R"(}]},
            {"name": "Enemy", "tag": "Enemy", "active": )" + (enemyActive ? "true" : "false") + R"(,
             "position": )" + vec(centre - kCenterOffset) + R"(,
             "components": [{"type": "Movement"},
                            {"type": "EnemyDriver", "movement": ".", "rangeAttack": )" +
              std::to_string(range) + R"(}],
             "children": [{"name": "CenterPoint", "position": )" + vec(kCenterOffset) + R"(}]}]})");
        // Uses root() because the enemy may have been built inactive.
        enemy = root("Enemy");
        player = root("Player");
        mover = enemy->GetComponent<Movement>();
        return enemy->GetComponent<EnemyDriver>();
    }
    // By name, active or not.
    GameObject* root(const std::string& name) {
        for (GameObject* o : scene().roots())
            if (o->name == name && !o->destroyPending()) return o;
        return nullptr;
    }
    void moveTarget(Vector2 followPoint) { player->transform().setPosition(Vector3(followPoint - kFollowOffset)); }
    // Looks at what the movement has stored. Input stays there until something new is sent, which
    // is why tests plant {0.25, -0.25} and expect it back when the driver should stay silent.
    void expectInput(Vector2 expected, const char* what) {
        EXPECT_NEAR(mover->h, expected.x, 1e-4) << what;
        EXPECT_NEAR(mover->v, expected.y, 1e-4) << what;
    }

    void SetUp() override {
        FighterTest::SetUp();
        // The time scale is static and one test here slows and stops it, so each test begins from
        // 1.
        Time::setTimeScale(1);
    }

    GameObject* enemy = nullptr;
    GameObject* player = nullptr;
    Movement* mover = nullptr;
    // The distance is 50, so the unit direction is 30/50 and 40/50.
    const Vector2 toward{0.6f, 0.8f};  // from (0, 0) at (30, 40)
};

TEST_F(EnemyDriverTest, StartUpFindsItsPointsOnceEvenBeforeItIsActive) {
    EnemyDriver* e = level(false, 5, {0, 0}, {30, 40}, false);
    e->Start();  // as a spawner does, before the enemy is ever active
    EXPECT_TRUE(e->callStart);
    EXPECT_EQ(e->pointCenter.get(), enemy->transform().Find("CenterPoint"));
    EXPECT_EQ(e->transPlayer.get(), player->transform().Find("FollowPoint"));
    EXPECT_EQ(e->targetMovement.get(), player->GetComponent<Health>());
    EXPECT_FALSE(e->modeBoxer);

    // The level changes after start-up. A second start-up would read this value again and turn the
    // driver's own modeBoxer to true.
    scene().Find("GUI")->GetComponent<LevelScreens>()->modeBoxer = true;
    enemy->SetActive(true);
    frames(1);  // the engine's first update: no second start-up
    EXPECT_FALSE(e->modeBoxer);
    EXPECT_EQ(e->transPlayer.get(), player->transform().Find("FollowPoint"));
}

TEST_F(EnemyDriverTest, BoxerLevelsSteerAtThePlayersRoot) {
    EnemyDriver* e = level(true, 5);
    frames(1);
    EXPECT_TRUE(e->modeBoxer);
    // Compared with the root's transform itself, since the player here has a FollowPoint too and
    // an ordinary level would have picked that.
    EXPECT_EQ(e->transPlayer.get(), &player->transform());
}

TEST_F(EnemyDriverTest, FirstFrameCountsAsInRange) {
    // Ordinary level: backs off for one frame, then closes in.
    level(false, 5);
    // The range is measured after steering, so the first frame acts on the starting value, which
    // is in range, although the distance is 50 and the range 5.
    frames(1);
    expectInput(-toward, "first frame");
    frames(1);
    expectInput(toward, "second frame");
}

TEST_F(EnemyDriverTest, BoxerFirstFrameStartsATurnAwayAndSendsNothing) {
    EnemyDriver* e = level(true, 5);
    // Planted input: it is not of length 1 as the driver's directions are, so any steering would
    // replace it visibly.
    mover->setHV(0.25f, -0.25f);
    frames(1);
    expectInput({0.25f, -0.25f}, "nothing sent on the first frame");
    EXPECT_TRUE(e->switchDirec);
    EXPECT_TRUE(e->blockSwitch);
    EXPECT_FALSE(mover->inranger);  // far apart, measured after steering
    frames(1);
    // At the player's root, straight away from it.
    Vector2 atRoot = Vector2{30, 43}.normalized();
    // Boxer levels aim at the root, {30, 43}, and not at the FollowPoint at {30, 40}; the two
    // directions differ by more than the tolerance of expectInput().
    expectInput(-atRoot, "turning away");
}

TEST_F(EnemyDriverTest, ClosesInOutsideItsRangeAndBacksOffWithin) {
    struct Case {
        Vector2 target;  // FollowPoint, from a centre at (0, 0); range 5
        bool closesIn;
    };
    // {3, 4} is exactly 5 away, so the limit itself belongs to the inside, while {3, 4.01} is
    // about 5.008 away and already outside.
    const Case cases[] = {
        {{3, 4}, false},         // exactly at the range: backs off
        {{3, 4.01f}, true},      // just outside: closes in
        {{1.8f, 2.4f}, false},   // well inside
        {{-30, -40}, true},      // far, the other way
        {{0, 0}, false},         // on top of it: zero direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vec(c.target));
        EnemyDriver* e = level(false, 5, {0, 0}, c.target);
        frames(2);  // the second frame uses the first frame's measure
        // Normalising {0, 0} gives {0, 0}, so for the last case the expected input is zero
        // whichever way it is signed.
        Vector2 d = c.target.normalized();
        expectInput(c.closesIn ? d : -d, "steering");
        // Two separate flags with similar names: the driver's inRanger follows the distance in
        // every level, while the movement's inranger stays false here because this is not a boxer
        // level.
        EXPECT_EQ(e->inRanger, !c.closesIn);
        EXPECT_FALSE(mover->inranger) << "only boxer levels stop the steering velocity";
        Destroy(enemy);
        Destroy(player);
        Destroy(scene().Find("GUI"));
        // Lets the destroyed objects go before level() builds new ones with the same names.
        frames(1);
    }
}

TEST_F(EnemyDriverTest, HoversAcrossTheRangeBoundary) {
    EnemyDriver* e = level(false, 10, {0, 0}, {0, 20});
    frames(2);
    expectInput({0, 1}, "outside");
    moveTarget({0, 9});
    // Two frames after each move: the first measures the new distance, the second steers by it.
    frames(2);
    expectInput({0, -1}, "inside");
    moveTarget({0, 11});
    frames(2);
    expectInput({0, 1}, "outside again");
    // Measured from CenterPoint to FollowPoint. Between the two roots, at {-1, 0} and {0, 14}, it
    // would be about 14.04.
    EXPECT_FLOAT_EQ(e->distance, 11);
}

// The turn-away keeps its real-second phases whatever the time scale.
TEST_F(EnemyDriverTest, TurnAwayPhasesRunInRealSeconds) {
    struct Check {
        float at;  // real seconds after the request
        bool switchDirec, moveBackward, move90, blockSwitch;
        Vector2 input;
    };
    // The smaller component of {0.6, 0.8} is x, so the mirrored phase turns its sign and keeps y.
    const Vector2 mirrored{-0.6f, 0.8f};
    // The checks sit 0.05 s before and after each change, which pins the changes to 0.5, 1.5 and
    // 5.5 s after the request. The block outlasts the turn itself by 4 s.
    const Check checks[] = {
        {0.05f, true, true, false, true, -toward},  {0.45f, true, true, false, true, -toward},
        {0.55f, true, false, true, true, mirrored}, {1.45f, true, false, true, true, mirrored},
        {1.55f, false, false, false, true, toward}, {5.45f, false, false, false, true, toward},
        {5.55f, false, false, false, false, toward},
    };
    // At scale 0 the game's time stands still, so phases counted in scaled time would never end;
    // at 0.05 they would last 20 times as long.
    for (float scale : {1.f, 0.05f, 0.f}) {
        SCOPED_TRACE(scale);
        EnemyDriver* e = level(false, 5);
        frames(2);
        Time::setTimeScale(scale);
        e->switchDirection();
        // No frame has run since the request, so these are set within the call itself and not by
        // the sequence's first step.
        EXPECT_TRUE(e->switchDirec && e->moveBackward && e->blockSwitch && !e->move90) << "at once";
        int done = 0;
        for (const Check& c : checks) {
            // The times count from the request, so only the difference is run: 3 frames up to 0.05
            // s, then 24 more to reach frame 27 at 0.45 s.
            frames(framesFor(c.at) - done);
            done = framesFor(c.at);
            SCOPED_TRACE(c.at);
            EXPECT_EQ(e->switchDirec, c.switchDirec);
            EXPECT_EQ(e->moveBackward, c.moveBackward);
            EXPECT_EQ(e->move90, c.move90);
            EXPECT_EQ(e->blockSwitch, c.blockSwitch);
            expectInput(c.input, "input");
        }
        // Set back before the next pass, whose level and first two frames should run at normal
        // speed.
        Time::setTimeScale(1);
        Destroy(enemy);
        Destroy(player);
        Destroy(scene().Find("GUI"));
        frames(1);
    }
}

TEST_F(EnemyDriverTest, MirroredPhaseNegatesTheSmallerComponent) {
    struct Case {
        Vector2 direction, mirrored;
    };
    // Equal components count as y being the smaller: {0.5, 0.5} becomes {0.5, -0.5}. The signs of
    // the direction play no part in the choice, only the sizes.
    const Case cases[] = {
        {{0.3f, 0.95f}, {-0.3f, 0.95f}},  {{0.95f, 0.3f}, {0.95f, -0.3f}},
        {{0.5f, 0.5f}, {0.5f, -0.5f}},    {{-0.95f, 0.3f}, {-0.95f, -0.3f}},
        {{0.3f, -0.95f}, {-0.3f, -0.95f}}, {{-0.5f, -0.5f}, {-0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vec(c.direction));
        // The two flags select the phase: the second one alone gives the mirrored direction, the
        // first one alone, as below, the reverse.
        Vector3 m = EnemyDriver::turnAway(Vector3(c.direction), false, true);
        EXPECT_FLOAT_EQ(m.x, c.mirrored.x);
        EXPECT_FLOAT_EQ(m.y, c.mirrored.y);
        Vector3 back = EnemyDriver::turnAway(Vector3(c.direction), true, false);
        EXPECT_FLOAT_EQ(back.x, -c.direction.x);
        EXPECT_FLOAT_EQ(back.y, -c.direction.y);

        // And through the driver, in the mirrored phase.
        level(false, 5, {0, 0}, c.direction * 20);
        EnemyDriver* e = enemy->GetComponent<EnemyDriver>();
        frames(2);
        e->switchDirection();
        // 0.8 s lies well inside the mirrored phase, which runs from 0.5 to 1.5 s.
        frames(framesFor(0.8f));
        Vector2 unit = c.direction.normalized();
        // The comparison is strict, so a tie falls to the second branch and negates y, as in the
        // table above. The target is at least 14 away with a range of 5, so the driver would
        // otherwise be closing in.
        Vector2 expected = std::fabs(unit.x) < std::fabs(unit.y) ? Vector2{-unit.x, unit.y} : Vector2{unit.x, -unit.y};
        expectInput(expected, "mirrored phase");
        Destroy(enemy);
        Destroy(player);
        Destroy(scene().Find("GUI"));
        frames(1);
    }
}

TEST_F(EnemyDriverTest, RequestsWhileTurningOrBlockedAreIgnored) {
    EnemyDriver* e = level(false, 5);
    frames(2);
    // Counted beforehand, so the checks depend only on what a request adds: one coroutine if
    // accepted, none if ignored.
    size_t idle = engine->coroutines().activeCount();
    e->switchDirection();
    EXPECT_EQ(engine->coroutines().activeCount(), idle + 1);
    frames(framesFor(0.2f));
    e->switchDirection();  // fleeing
    // Subtracting the frames already run keeps the times counted from the first request, so this
    // stops at 1.0 s, in the mirrored phase.
    frames(framesFor(1.0f) - framesFor(0.2f));
    e->switchDirection();  // mirrored
    EXPECT_EQ(engine->coroutines().activeCount(), idle + 1);
    frames(framesFor(3.0f) - framesFor(1.0f));
    // At 3.0 s the turn is over and switchDirec is false again, so here blockSwitch alone turns
    // the request down.
    e->switchDirection();  // cooling down
    EXPECT_FALSE(e->switchDirec);
    EXPECT_EQ(engine->coroutines().activeCount(), idle + 1);
    frames(framesFor(5.6f) - framesFor(3.0f));
    EXPECT_FALSE(e->blockSwitch);  // the first request's 5.5 s, not a later one's
    EXPECT_EQ(engine->coroutines().activeCount(), idle);
    e->switchDirection();
    EXPECT_TRUE(e->switchDirec);
    EXPECT_TRUE(e->moveBackward);
}

TEST_F(EnemyDriverTest, EitherGuardFlagRefusesARequest) {
    struct Case {
        bool switchDirec, blockSwitch;
    };
    // The flags are set by hand to test each guard alone. In a running sequence switchDirec comes
    // together with blockSwitch, so the first case would not otherwise arise.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.switchDirec ? "switching" : "blocked");
        EnemyDriver* e = level(false, 5);
        frames(2);
        e->switchDirec = c.switchDirec;
        e->blockSwitch = c.blockSwitch;
        size_t idle = engine->coroutines().activeCount();
        e->switchDirection();
        EXPECT_EQ(engine->coroutines().activeCount(), idle);
        EXPECT_FALSE(e->moveBackward);
        Destroy(enemy);
        Destroy(player);
        Destroy(scene().Find("GUI"));
        frames(1);
    }
}

TEST_F(EnemyDriverTest, BoxerInRangeStopsSteeringAndTurnsAwayEvery5AndAHalfSeconds) {
    // The player's root is about 52.4 from the enemy's CenterPoint, so a range of 60 covers it in
    // every frame.
    EnemyDriver* e = level(true, 60);  // always in range
    frames(1);
    EXPECT_TRUE(e->switchDirec);
    EXPECT_TRUE(mover->inranger);  // no steering velocity while in range
    // The turn-away began in the first frame and lasts 1.5 s, so it has ended by now while the
    // block still has almost 4 s to run.
    frames(framesFor(1.6f));
    EXPECT_FALSE(e->switchDirec);
    mover->setHV(0.25f, -0.25f);
    frames(framesFor(3.0f));  // in range, blocked: requests ignored, nothing sent
    EXPECT_FALSE(e->switchDirec);
    expectInput({0.25f, -0.25f}, "blocked");
    // Brings the total to 5.6 s, just past the end of the 5.5 s block. The enemy is still in
    // range, so the next turn-away begins without anyone asking for it.
    frames(framesFor(5.6f) - framesFor(4.6f));
    EXPECT_TRUE(e->switchDirec) << "a new turn-away once the block ends";
    EXPECT_TRUE(e->blockSwitch);
}

TEST_F(EnemyDriverTest, AHalfPushTurnsTheEnemyAway) {
    EnemyDriver* e = level(false, 5);
    frames(2);
    // The movement holds a link back to its driver, and it is through this link that a push can
    // ask for a turn-away.
    ASSERT_EQ(mover->enemyMovemet.get(), e);
    size_t idle = engine->coroutines().activeCount();
    mover->add_force_FixAI({1, 0});
    EXPECT_TRUE(e->switchDirec);
    EXPECT_TRUE(e->moveBackward);
    EXPECT_EQ(engine->coroutines().activeCount(), idle + 1);
    frames(framesFor(0.3f));
    mover->add_force_FixAI({1, 0});  // already turning: no new sequence
    EXPECT_EQ(engine->coroutines().activeCount(), idle + 1);
    // 1.6 s after the first push. Had the second push at 0.3 s begun a new sequence, the turn
    // would last until 1.8 s and switchDirec would still be true.
    frames(framesFor(1.6f) - framesFor(0.3f));
    EXPECT_FALSE(e->switchDirec);
    EXPECT_TRUE(e->blockSwitch);

    // A human fighter has no enemy driver to turn.
    auto* human = player->GetComponent<Movement>();
    EXPECT_EQ(human->enemyMovemet.get(), nullptr);
    // The link is null for this fighter, so the push must simply skip the turn-away and log no
    // error.
    human->add_force_FixAI({1, 0});
    EXPECT_FALSE(Log::contains("error:"));
}

TEST_F(EnemyDriverTest, ADeadTargetLeavesTheLastInput) {
    EnemyDriver* e = level(false, 5);
    frames(2);
    player->GetComponent<Health>()->deathed = true;
    mover->setHV(0.25f, -0.25f);
    // Moving the target as well shows two things at once: the input stays as planted, but the
    // distance changes from 50 to 20, so only the steering stops at a death.
    moveTarget({0, 20});
    frames(5);
    expectInput({0.25f, -0.25f}, "drifting on");
    EXPECT_FLOAT_EQ(e->distance, 20);  // still measured
}

TEST_F(EnemyDriverTest, AVanishedTargetKeepsTheLastDistance) {
    EnemyDriver* e = level(false, 5);
    frames(2);
    Destroy(player);
    frames(1);
    mover->setHV(0.25f, -0.25f);
    frames(3);
    // 50 is the last distance measured before the player was destroyed. It is neither cleared nor
    // measured again, and so inRanger stays false too.
    EXPECT_FLOAT_EQ(e->distance, 50);
    EXPECT_FALSE(e->inRanger);
    expectInput({0.25f, -0.25f}, "nothing to steer at");
}

// A deactivated enemy's turn-away cannot finish; it must not stay stuck.
TEST_F(EnemyDriverTest, DeactivationEndsATurnAway) {
    EnemyDriver* e = level(false, 5);
    frames(2);
    e->switchDirection();
    frames(framesFor(0.2f));
    enemy->SetActive(false);
    frames(1);
    enemy->SetActive(true);
    // Checked before another frame runs, so the flags must already have been cleared by switching
    // the object off and on, not by a later update.
    EXPECT_FALSE(e->switchDirec || e->moveBackward || e->move90 || e->blockSwitch);
    frames(1);
    expectInput(toward, "closing in again");
    // Accepted at once, although the first request's 5.5 s are far from over: clearing blockSwitch
    // ended the waiting time too.
    e->switchDirection();
    EXPECT_TRUE(e->switchDirec);
    // Disabling only the component leaves the running sequence alone.
    e->setEnabled(false);
    EXPECT_TRUE(e->switchDirec && e->blockSwitch);
    // 0.6 s into the new sequence the mirrored phase has begun, so the coroutine kept running
    // although the component was disabled.
    frames(framesFor(0.6f));
    EXPECT_TRUE(e->move90);
}

// --- the far-apart indicator ----------------------------------------------------------

class EnemyDriverFarEnemyIndicatorTest : public FighterTest {
protected:
    FarEnemyIndicator* indicator(Vector2 one, Vector2 two) {
        build(R"({"objects": [
            {"name": "One", "position": )" + vec(one) + R"(},
            {"name": "Two", "position": )" + vec(two) + R"(},
            {"name": "Right"}, {"name": "Left"},
            {"name": "Indicator", "components": [
              {"type": "FarEnemyIndicator", "rightSide": "/Right", "leftSide": "/Left"}]}]})");
        // The indicator takes its fighters from these statics. Both enemy slots hold the same
        // object, so which of them is used makes no difference until a test changes one.
        LevelScreens::playerObject = scene().Find("One");
        Roster::firstEnemy = scene().Find("Two");
        Roster::secondEnemy = scene().Find("Two");
        return scene().Find("Indicator")->GetComponent<FarEnemyIndicator>();
    }
    // Goes through the roots because the sides are often inactive when they are looked up. It
    // returns a reference, so an unknown name throws, there being no null to give back.
    GameObject& side(const char* name) {
        for (GameObject* root : scene().roots())
            if (root->name == name) return *root;
        throw std::runtime_error(name);
    }
    void SetUp() override {
        FighterTest::SetUp();
        // The indicator works only while this is set, so it is switched on for every test here and
        // off again afterwards.
        Health::checkDistance = true;
    }
    void TearDown() override {
        Health::checkDistance = false;
        // These statics refer to objects of this test's scene, so they are cleared before the base
        // class tears down.
        LevelScreens::playerObject = nullptr;
        Roster::firstEnemy = Roster::secondEnemy = nullptr;
        FighterTest::TearDown();
    }
};

TEST_F(EnemyDriverFarEnemyIndicatorTest, ShowsTheSideOfTheEnemyFrom40Apart) {
    struct Case {
        Vector2 two;
        bool right, left;
    };
    // The distance counts in both directions, not just sideways: {-24, 32} is exactly 40 away and
    // shows the left side. With x equal, as at {0, 45}, the right side is shown.
    const Case cases[] = {{{39.9f, 0}, false, false}, {{40, 0}, true, false}, {{-24, 32}, false, true},
                          {{-40, 0}, false, true},    {{0, 45}, true, false}, {{0, 0}, false, false}};
    FarEnemyIndicator* d = indicator({0, 0}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(vec(c.two));
        // Both sides start as the opposite of what is expected, so the indicator has to set each
        // of them in this frame; leaving one alone would fail.
        side("Right").SetActive(!c.right);
        side("Left").SetActive(!c.left);
        scene().Find("Two")->transform().setPosition(Vector3(c.two));
        frames(1);
        EXPECT_EQ(side("Right").activeSelf(), c.right);
        EXPECT_EQ(side("Left").activeSelf(), c.left);
    }
    EXPECT_EQ(d->playerOne.get(), scene().Find("One"));
}

TEST_F(EnemyDriverFarEnemyIndicatorTest, FollowsTheReserveEnemyAndFreezesAfterADeath) {
    // Three is there from the start at 100 away but is in neither slot, so the right side stays
    // hidden until it is made the second enemy.
    build(R"({"objects": [{"name": "Three", "position": [100, 0]}]})");
    FarEnemyIndicator* d = indicator({0, 0}, {10, 0});
    frames(1);
    EXPECT_FALSE(side("Right").activeSelf());
    Roster::secondEnemy = scene().Find("Three");
    frames(1);
    EXPECT_EQ(d->playerTwo.get(), scene().Find("Three"));
    EXPECT_TRUE(side("Right").activeSelf());
    Health::checkDistance = false;  // a fighter died
    // At a distance of 1 a working indicator would hide the right side, and it would also switch
    // off the left side turned on by hand. Both staying on shows that it changes nothing after a
    // death.
    scene().Find("Three")->transform().setPosition({1, 0, 0});
    side("Left").SetActive(true);
    frames(3);
    EXPECT_TRUE(side("Right").activeSelf());
    EXPECT_TRUE(side("Left").activeSelf());
}
