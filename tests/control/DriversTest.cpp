// The human drivers (axes to the movement, the health handle, Instance), the
// sliding buttons, and the autoplay bot that plays through the same axes.
#include <cmath>
#include <string>
#include <vector>

#include "control/AutoplayBot.h"
#include "control/PlayerDriver.h"
#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "platform/anim/Tween.h"
#include "platform/anim/internal/TweenSystem.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UILayout.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"
#include "app/Game.h"
#include "state/JoystickHold.h"

using namespace flail;
using namespace flail::test;

namespace {

// With a unit vector as one argument this is the signed length along it, which is how lean() uses
// it.
float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
// Its size is the part of one vector at right angles to a unit vector; the sign tells the side, so
// {1, 0} with {0, 1} gives 1 and the reverse order -1.
float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

// The input, the hold flag, the driver instances and the bot's statistics are all static, so they
// outlive a test's scene. This fixture puts them back to a known state around each test.
class DriversTest : public FighterTest {
protected:
    void SetUp() override {
        Input::reset();
        FighterTest::SetUp();
        JoystickHold::held = false;
        PlayerDriver::Instance = nullptr;
        PlayerDriver::SecondInstance = nullptr;
        AutoplayBot::stats = {};
    }
    void TearDown() override {
        FighterTest::TearDown();
        Input::reset();
        JoystickHold::held = false;
    }

    // A bodiless fighter root: its movement only stores the input.
    // `driver` is "PlayerDriver" or "SecondPlayer": the same driver on the second player's axes.
    Movement* driven(const std::string& name, const std::string& driver, const std::string& extra = "") {
        // The driver's type is the same for both players. The second one only names other axes in
        // its JSON, while the first names none and so relies on the component's own defaults.
        const std::string axes = driver == "SecondPlayer"
                                     ? R"(, "horizontalAxis": "Horizontal2", "verticalAxis": "Vertical2")"
                                     : "";
        // The axes go inside the PlayerDriver object, before its closing brace. `extra` goes after
        // it, so it has to begin with a comma, as `, {"type": "Health", ...}` does.
        build(R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "Movement"}, {"type": "PlayerDriver", "movement": ".")" + axes + "}" + extra + "]}]}");
        return scene().Find(name)->GetComponent<Movement>();
    }
    // Feeds an axis with whatever `value` holds, and counts the reads.
    void feed(const std::string& axis, float& value) {
        // The source keeps a reference to `value`, so a test can change the stick between frames
        // by assigning its local. That local must live as long as frames are run with the source
        // in place. `this` is the owner under which removeAxisSources() later drops them all.
        Input::addAxisSource(axis, this, [this, axis, &value] {
            reads.push_back(axis);
            return value;
        });
    }

    // Axis names in the order they were read, across every driver in the scene, so both the order
    // and the number of reads can be compared.
    std::vector<std::string> reads;
};

// --- human drivers -----------------------------------------------------------------------

TEST_F(DriversTest, EachDriverHandsItsOwnAxesOnUnchanged) {
    float h1 = 0, v1 = 0, h2 = 0, v2 = 0;
    feed("Horizontal", h1);
    feed("Vertical", v1);
    feed("Horizontal2", h2);
    feed("Vertical2", v2);
    Movement* one = driven("One", "PlayerDriver");
    Movement* two = driven("Two", "SecondPlayer");
    struct Case {
        float h1, v1, h2, v2;
    };
    // The pairs are picked so that common input filters would show: 0.05 and -0.02 would vanish in
    // a dead zone, and {-1, 1} is longer than 1, so clamping to a circle would shorten it.
    const Case cases[] = {
        {0.3f, -0.7f, -0.45f, 0.1f}, {-1, 1, 1, -1}, {0.05f, -0.02f, 0, 0.999f}, {0, 0, -0.6f, -0.6f},
        {0.8f, 0.6f, 0, 0},
    };
    for (const Case& c : cases) {
        // The sources refer to these locals, so the assignment has to come before the frame that
        // reads them.
        h1 = c.h1, v1 = c.v1, h2 = c.h2, v2 = c.v2;
        frames(1);
        SCOPED_TRACE(std::to_string(c.h1) + ", " + std::to_string(c.v1));
        EXPECT_FLOAT_EQ(one->h, c.h1);  // no dead zone, scaling or smoothing
        EXPECT_FLOAT_EQ(one->v, c.v1);
        EXPECT_FLOAT_EQ(two->h, c.h2);
        EXPECT_FLOAT_EQ(two->v, c.v2);
    }
}

TEST_F(DriversTest, EachDriverReadsOnlyItsOwnAxesHorizontalFirst) {
    struct Case {
        const char* driver;
        std::vector<std::string> perFrame;
    };
    const Case cases[] = {{"PlayerDriver", {"Horizontal", "Vertical"}},
                          {"SecondPlayer", {"Horizontal2", "Vertical2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        float still = 0;
        // All four axes are fed, not just the driver's own two, so that reading the other player's
        // axis would be recorded too.
        for (const char* axis : {"Horizontal", "Vertical", "Horizontal2", "Vertical2"}) feed(axis, still);
        driven(c.driver, c.driver);
        // Drops whatever was read while the scene was being built, so only the two frames below
        // count.
        reads.clear();
        frames(2);
        // For the first driver the two frames must give exactly Horizontal, Vertical, Horizontal,
        // Vertical; a repeated, missing or swapped read makes the lists differ.
        std::vector<std::string> expected = c.perFrame;
        expected.insert(expected.end(), c.perFrame.begin(), c.perFrame.end());
        EXPECT_EQ(reads, expected);
        Destroy(scene().Find(c.driver));
        frames(1);
        // The sources refer to `still`, which ends with this pass of the loop, so they are removed
        // first. The driver is destroyed and a frame run before that, so nothing is left to read
        // them.
        Input::removeAxisSources(this);
    }
}

TEST_F(DriversTest, AReleasedStickGivesStillInputEveryFrame) {
    build(R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick"}]}]})");
    GameObject* root = fighter("Player", {0, -20});
    auto* m = root->GetComponent<Movement>();
    // One frame for the components to start, so the input planted next is not simply the starting
    // value.
    frames(1);
    m->setHV(0.8f, -0.4f);  // whatever it had before
    frames(1);
    EXPECT_EQ(m->h, 0.f);
    EXPECT_EQ(m->v, 0.f);
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // The comparison is exact: a small remainder from smoothing or a slow return to the centre
        // would fail it. ASSERT stops at the first such frame, whose number is printed.
        ASSERT_EQ(m->h, 0.f) << frame;
        ASSERT_EQ(m->v, 0.f) << frame;
        ASSERT_EQ(m->angleTemp, 0.f) << "no spin";
    }
}

TEST_F(DriversTest, InstanceIsTheDriverThatStartedLast) {
    const std::string health = R"(, {"type": "Health", "health": 20})";
    driven("First", "PlayerDriver", health);
    // Pair is built after First, yet the check below still expects First in Instance: a driver on
    // the second player's axes goes into SecondInstance and leaves Instance alone.
    driven("Pair", "SecondPlayer", health);
    frames(1);
    auto* first = scene().Find("First")->GetComponent<PlayerDriver>();
    EXPECT_EQ(PlayerDriver::Instance.get(), first);
    driven("Second", "PlayerDriver", health);
    frames(1);
    auto* second = scene().Find("Second")->GetComponent<PlayerDriver>();
    ASSERT_EQ(PlayerDriver::Instance.get(), second);
    EXPECT_EQ(PlayerDriver::SecondInstance.get(), scene().Find("Pair")->GetComponent<PlayerDriver>());

    // The handle acts on the last started fighter's health only.
    auto* h1 = scene().Find("First")->GetComponent<Health>();
    auto* h2 = scene().Find("Second")->GetComponent<Health>();
    EXPECT_EQ(second->healthPlayer.get(), h2);
    // Different damage on the two fighters shows whose health is read: 15 of 20 leaves 25 percent,
    // whereas First's 5 of 20 would give 75.
    h1->damage = 5;
    h2->damage = 15;
    EXPECT_EQ(PlayerDriver::Instance->perHealthLeft(), 25);
    PlayerDriver::Instance->resetDamageHealth();
    EXPECT_EQ(h2->damage, 0);
    EXPECT_EQ(h1->damage, 5);
    PlayerDriver::Instance->revivePlayer();
    // At 60 frames a second, 40 frames are about 0.67 s, enough to pass the half-second delay.
    frames(40);  // the revive starts after half a second
    EXPECT_TRUE(h2->inRevive);
    EXPECT_FALSE(h1->inRevive);
}

// --- the autoplay bot -------------------------------------------------------------------------

class DriversAutoplayTest : public DriversTest {
protected:
    // A still arena: the player's FollowPoint at `me`, enemies' CenterPoints
    // where given. Bodiless, so only the input changes.
    void arena(Vector2 me, std::vector<Vector2> enemies, bool withDriver = true) {
        std::string json = R"({"objects": [{"name": "Player", "tag": "Player", "position": )" + vec(me) +
                           R"(, "components": [{"type": "Movement"}, {"type": "Health", "health": 20})" +
                           (withDriver ? R"(, {"type": "PlayerDriver", "movement": "."})" : "") +
                           R"(], "children": [{"name": "FollowPoint", "position": [0, 0]}]})";
        // The enemy's root is put 2 below the wanted point and its CenterPoint 2 above the root.
        // An enemy asked for at {15, 0} has its root at {15, -2} and its CenterPoint at {15, 0},
        // so aiming at the root would be off. Names follow the list order: E0, E1 and so on.
        for (size_t i = 0; i < enemies.size(); ++i)
            json += R"(, {"name": "E)" + std::to_string(i) + R"(", "tag": "Enemy", "position": )" +
                    vec(enemies[i] - Vector2{0, 2}) + R"(, "components": [{"type": "Health", "health": 20}],
                    "children": [{"name": "CenterPoint", "position": [0, 2]}]})";
        build(json + "]}");
        player = scene().Find("Player");
    }
    AutoplayBot* bot() { return AutoplayBot::install(scene()); }
    // Reads the input directly, without going through a fighter, so it also works in an arena
    // whose player has no driver.
    Vector2 axes() { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
    // Mean over `n` frames of the held stick's direction, along and across
    // `u` (frames with the thumb lifted left out).
    struct Lean {
        float along = 0, across = 0;
        int held = 0;
    };
    // `u` must have length 1. Each frame's stick is normalised first, so only its direction counts
    // and a light push weighs as much as a full one.
    Lean lean(Vector2 u, int n) {
        Lean l;
        for (int i = 0; i < n; ++i) {
            frames(1);
            Vector2 s = axes().normalized();
            // A lifted thumb reads zero, which normalises to zero; counting it would pull both
            // means towards 0.
            if (s == Vector2{}) continue;
            ++l.held;
            l.along += dot(s, u);
            // The absolute value keeps swings to the left and to the right from cancelling out in
            // the mean.
            l.across += std::fabs(cross(u, s));
        }
        EXPECT_GT(l.held, n / 2) << "mostly held";
        // EXPECT does not end the function, so a run with no held frame still gets here and must
        // not divide by zero.
        if (l.held) l.along /= float(l.held), l.across /= float(l.held);
        return l;
    }
    GameObject* player = nullptr;
};

TEST_F(DriversAutoplayTest, SteersAtTheNearestLivingEnemy) {
    const Vector2 me{-10, -13}, near{-10, 1}, far{20, -13};  // 14 above, 30 to the right
    // Both list orders are tried, since a bot that just took the first or the last enemy would
    // pass with one of them.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one first" : "near one last");
        arena(me, nearFirst ? std::vector<Vector2>{near, far} : std::vector<Vector2>{far, near});
        GameObject* nearOne = scene().Find(nearFirst ? "E0" : "E1");
        GameObject* farOne = scene().Find(nearFirst ? "E1" : "E0");
        AutoplayBot* b = bot();
        // The bot draws on Random for its play, so a fixed seed gives the same run each time.
        Random::seed(3);
        frames(60);
        ASSERT_TRUE(b->touching());
        EXPECT_EQ(b->target(), nearOne);
        // A mean of 0.75 corresponds to a stick about 41 degrees off the line, which leaves room
        // for the bot's aiming error but not for steering at the other enemy, which is at a right
        // angle.
        EXPECT_GT(lean({0, 1}, 120).along, 0.75f);
        // The fighter gets it through its driver.
        auto* m = player->GetComponent<Movement>();
        // This is a single frame's input and not a mean over 120, so the limit is looser: within
        // 60 degrees of straight up.
        EXPECT_GT(dot(Vector2{m->h, m->v}.normalized(), {0, 1}), 0.5f);

        // The bot finds out about a death when it next looks around, so the target is checked only
        // after some frames have passed.
        nearOne->GetComponent<Health>()->deathed = true;
        frames(30);  // a look or two later
        EXPECT_EQ(b->target(), farOne);
        EXPECT_GT(lean({1, 0}, 120).along, 0.75f);
        // The bot goes too, because install() returns a bot that is already there. The next pass
        // needs a new one, and it reuses the names Player, E0 and E1.
        for (GameObject* o : {&b->gameObject(), player, nearOne, farOne}) Destroy(o);
        frames(1);
    }
}

TEST_F(DriversAutoplayTest, HoldsTheFlagExactlyWhileTouching) {
    arena({0, 0}, {{15, 0}});
    AutoplayBot* b = bot();
    Random::seed(5);
    EXPECT_FALSE(JoystickHold::held);
    int lifted = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        frames(1);
        // Checked in every one of the 2400 frames, so the flag may be neither a frame early nor a
        // frame late when the thumb goes down or up.
        ASSERT_EQ(JoystickHold::held, b->touching()) << frame;
        if (!b->touching()) {
            ASSERT_EQ(axes(), Vector2{}) << "a lifted thumb reads 0";
            // Before its first touch the bot is not holding either, so the first second is left
            // out and only real lifts are counted.
            if (frame > 60) ++lifted;
        }
    }
    EXPECT_GE(AutoplayBot::stats.touches, 2) << "it lifts its thumb now and then";
    EXPECT_GT(lifted, 0);
    EXPECT_GT(AutoplayBot::stats.heldSeconds, 30);  // but mostly holds on
}

TEST_F(DriversAutoplayTest, KeepsAwayWhenHealthRunsLow) {
    struct Case {
        int damage;  // of 20
        bool away;
    };
    // The switch to keeping away lies between 10 and 14 damage of 20, that is between half and 30
    // percent of the health left.
    const Case cases[] = {{0, false}, {10, false}, {14, true}, {18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        arena({0, 0}, {{20, 0}});
        // Set before the bot is installed, so its very first look already sees the low health.
        player->GetComponent<Health>()->damage = c.damage;
        AutoplayBot* b = bot();
        Random::seed(9);
        frames(60);
        Lean l = lean({1, 0}, 120);  // within the first keeping away
        EXPECT_EQ(b->retreating(), c.away);
        if (c.away)
            EXPECT_LT(l.along, -0.5f);
        else
            EXPECT_GT(l.along, 0.75f);
        for (GameObject* o : {&b->gameObject(), scene().Find("Player"), scene().Find("E0")}) Destroy(o);
        frames(1);
    }
}

TEST_F(DriversAutoplayTest, OnLowHealthItStillChargesNowAndThen) {
    arena({0, 0}, {{20, 0}});
    player->GetComponent<Health>()->damage = 16;
    AutoplayBot* b = bot();
    Random::seed(2);
    int away = 0, charging = 0, flips = 0;
    bool last = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        frames(1);
        // With the thumb up the bot is doing neither, so such frames are counted on neither side.
        if (!b->touching()) continue;
        (b->retreating() ? away : charging)++;
        // `last` starts as false, so beginning with a retreat counts as one flip. Away, charge,
        // away, charge gives the four asked for below.
        if (b->retreating() != last) ++flips;
        last = b->retreating();
    }
    // Holds when more than 60 percent of the held frames are spent keeping away: 900 away against
    // 500 charging gives 1800 > 1500.
    EXPECT_GT(2 * away, 3 * charging) << "mostly keeping away";
    EXPECT_GT(charging, 60);
    EXPECT_GE(flips, 4);
}

TEST_F(DriversAutoplayTest, SwingsRoundAndAwayFromAnEnemyOnceClose) {
    arena({0, 0}, {{5, 0}});
    bot();
    Random::seed(4);
    frames(60);
    // Nothing here has a body, so the enemy stays 5 units away for all 300 frames and the bot
    // remains in its close-range play.
    Lean l = lean({1, 0}, 300);
    EXPECT_GT(l.across, 0.5f) << "mostly sideways";
    EXPECT_LT(l.along, -0.1f) << "and away, so the trailing limbs swing into it";
}

TEST_F(DriversAutoplayTest, KeepsOffTheFloorAndTheCeilingWhileSwingingRound) {
    for (float y : {-25.f, 25.f}) {
        SCOPED_TRACE(y);
        arena({0, y}, {{5, y}});
        AutoplayBot* b = bot();
        Random::seed(4);
        frames(60);
        // The direction points away from the near surface, down at y = 25 and up at y = -25, so
        // one limit serves both cases.
        Lean l = lean({0, y > 0 ? -1.f : 1.f}, 600);
        EXPECT_GT(l.along, 0.3f) << "leaning away from the surface it is near";
        for (GameObject* o : {&b->gameObject(), scene().Find("Player"), scene().Find("E0")}) Destroy(o);
        frames(1);
    }
}

TEST_F(DriversAutoplayTest, OnlyTheAxesAndTheFlagReachTheFighter) {
    arena({0, 0}, {{20, 0}}, false);  // no driver on the fighter
    AutoplayBot* b = bot();
    auto* m = player->GetComponent<Movement>();
    frames(180);
    ASSERT_TRUE(b->touching());
    // Shows that the stick is really pushed, so the zeros on the movement below come from the
    // absent driver and not from an idle bot.
    EXPECT_GT(axes().magnitude(), 0.5f);
    EXPECT_EQ(m->h, 0.f);
    EXPECT_EQ(m->v, 0.f);
}

TEST_F(DriversAutoplayTest, LetsGoWhenThePlayerIsDeadOrNoEnemyIsLeft) {
    arena({0, 0}, {{20, 0}});
    AutoplayBot* b = bot();
    frames(60);
    ASSERT_TRUE(b->touching());
    player->GetComponent<Health>()->deathed = true;
    // The player's own death lets go within a single frame. The enemy's death further down gets 30
    // frames, as it takes another look to be noticed.
    frames(1);
    EXPECT_FALSE(b->touching());
    EXPECT_FALSE(JoystickHold::held);
    EXPECT_EQ(axes(), Vector2{});

    player->GetComponent<Health>()->deathed = false;
    frames(60);
    ASSERT_TRUE(b->touching());
    scene().Find("E0")->GetComponent<Health>()->deathed = true;
    frames(30);
    EXPECT_FALSE(b->touching());
    EXPECT_EQ(b->target(), nullptr);
}

// A first-day player looks less often, steers further off where it means to
// go and now and then takes a far enemy for a near one; a practised one
// looks more often and steers truer; medium is the bot's own tuning.
TEST_F(DriversAutoplayTest, EachSkillReactsSteersAndMisjudgesAsItsPlayerWould) {
    struct Seen {
        int looks, misjudged;
        float along;
    };
    auto play = [this](BotSkill skill) {
        // The old engine is destroyed before the new one is made. Assigning the new one directly
        // would construct it while the old one still existed.
        engine.reset();
        engine = std::make_unique<Engine>();
        // The statistics are static and would otherwise carry over from the skill played before;
        // that is also why the results are copied into Seen.
        AutoplayBot::stats = {};
        Random::seed(11);
        arena({0, 0}, {{20, 0}});  // beyond swinging-round distance: it flies straight at it
        AutoplayBot* b = AutoplayBot::install(scene(), skill);
        EXPECT_EQ(b->skill(), skill);
        frames(60);
        Lean l = lean({1, 0}, 60 * 30);
        return Seen{AutoplayBot::stats.looks, AutoplayBot::stats.misjudged, l.along};
    };
    Seen novice = play(BotSkill::Novice), medium = play(BotSkill::Medium), expert = play(BotSkill::Expert);
    // Multiplying across avoids integer division: novice looks must be fewer than two thirds of
    // medium's, so 60 against 100 passes as 180 < 200.
    EXPECT_LT(novice.looks * 3, medium.looks * 2);
    EXPECT_LT(medium.looks * 3, expert.looks * 2);
    EXPECT_LT(novice.along, medium.along);
    EXPECT_LT(medium.along, expert.along);
    // More than one look in ten has to be a misjudged one for the novice, and none at all for the
    // other two.
    EXPECT_GT(novice.misjudged, novice.looks / 10);
    EXPECT_EQ(medium.misjudged, 0);
    EXPECT_EQ(expert.misjudged, 0);

    AutoplayBot fresh, medium2;
    // Going to Expert and back shows that Medium sets every field listed below again and does not
    // just leave them as they are.
    medium2.playAs(BotSkill::Expert);
    medium2.playAs(BotSkill::Medium);
    // Pointers to members let one loop compare all these settings. A braced list in a range-for
    // needs a single element type, so the fields listed must share theirs.
    for (auto field : {&AutoplayBot::reactionMin, &AutoplayBot::reactionMax, &AutoplayBot::firstTouchMin,
                       &AutoplayBot::firstTouchMax, &AutoplayBot::aimError, &AutoplayBot::thumbSpeed,
                       &AutoplayBot::pushMin, &AutoplayBot::liftChance, &AutoplayBot::misjudgeChance})
        EXPECT_EQ(fresh.*field, medium2.*field);
}

TEST(BotSkill, NamesRoundTripAndOthersAreRefused) {
    for (BotSkill skill : {BotSkill::Novice, BotSkill::Medium, BotSkill::Expert})
        EXPECT_EQ(botSkillNamed(botSkillName(skill)), skill);
    // Names are matched with their case: the capital letter alone is enough for a refusal, which
    // comes back as an empty optional.
    EXPECT_EQ(botSkillNamed("Expert"), std::nullopt);
    EXPECT_EQ(botSkillNamed(""), std::nullopt);
}

TEST_F(DriversAutoplayTest, OneSeedOneFight) {
    auto trace = [this](unsigned long long seed) {
        engine.reset();
        engine = std::make_unique<Engine>();
        AutoplayBot::stats = {};
        Random::seed(seed);
        arena({0, 0}, {{12, 5}, {-20, 3}});
        bot();
        std::vector<Vector2> sticks;
        for (int i = 0; i < 600; ++i) {
            frames(1);
            sticks.push_back(axes());
        }
        return sticks;
    };
    // The declarations run from left to right, so the second run with seed 7 follows a complete
    // first one and would show any state left over from it.
    auto a = trace(7), b = trace(7), c = trace(8);
    // Exact equality over 600 sticks, so a single draw from Random more or less in one of the runs
    // would show up.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(DriversAutoplayTest, TheCommandLineInstallsOneBotThatOutlivesSceneLoads) {
    FlailGame game;
    engine.reset();
    engine = std::make_unique<Engine>();
    CommandLine options;
    options.headless = true;
    Application::installSubsystems(*engine, options, game);
    // Without the autoplay option no bot is installed, and the report then holds null under
    // "autoplay" in place of an object.
    EXPECT_EQ(scene().FindObjectOfType<AutoplayBot>(true), nullptr);
    EXPECT_TRUE(Application::report(game)["autoplay"].is_null());

    engine.reset();
    engine = std::make_unique<Engine>();
    options.autoplay = true;
    Application::installSubsystems(*engine, options, game);
    AutoplayBot* b = scene().FindObjectOfType<AutoplayBot>(true);
    ASSERT_NE(b, nullptr);
    // The bot was installed before this load. Finding exactly one afterwards, and install()
    // returning the same pointer, shows that it was kept and neither lost nor made a second time.
    ASSERT_TRUE(engine->loadScene("Sandbox"));
    EXPECT_EQ(scene().FindObjectsOfType<AutoplayBot>(true).size(), 1u);
    EXPECT_EQ(AutoplayBot::install(scene()), b);
    frames(90);
    EXPECT_TRUE(b->touching());
    ASSERT_NE(b->target(), nullptr);
    EXPECT_TRUE(b->target()->CompareTag("Enemy"));
    EXPECT_GE(Application::report(game)["autoplay"]["touches"].get<int>(), 1);
    EXPECT_EQ(Application::report(game)["autoplay"]["skill"], "medium");
}

// An end screen's control is pressed once the bot has seen it still for its
// reading time, never while it slides in.
TEST_F(DriversAutoplayTest, PressesAnEndScreenControlOnlyOnceItHasStoppedSliding) {
    engine->addSubsystem(std::make_unique<TweenSystem>());
    build(R"({"objects": [{"name": "EndGame", "components": [{"type": "Canvas"}], "children": [
        {"name": "NextLevel", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [200, 0], "sizeDelta": [230, 80]},
            {"type": "Image"}, {"type": "Button"}]}]}]})");
    auto* next = scene().Find("EndGame")->transform().Find("NextLevel")->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(next, nullptr);
    AutoplayBot* b = bot();
    // Equal limits leave nothing to chance: the reading time is exactly a quarter of a second, or
    // 15 frames.
    b->readMin = b->readMax = 0.25f;
    MatchFlags::win = true;
    // The slide goes from x = 200 to 0 in one second. Both ends are on the screen, so only the
    // movement can hold the bot back, not a control that is still out of view.
    Tween::moveAnchored(*next, {0, 0}, 1);  // on the screen all along
    frames(60);
    EXPECT_EQ(AutoplayBot::stats.presses, 0) << "it slides for a second";
    // The slide and the reading time need about 75 frames and 85 have now run. The count must be
    // exactly 1, so a second press in the frames to spare would fail as well.
    frames(25);
    EXPECT_EQ(AutoplayBot::stats.presses, 1) << "still for a quarter of a second, then pressed";
    // The flag is static and is not reset by the fixture, so the test puts it back itself.
    MatchFlags::win = false;
}
