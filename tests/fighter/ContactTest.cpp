// Contact resolution between body parts, one small two-part fixture per case.
// Designated initialisers name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "fighter/HitTitle.h"
#include "fighter/HitTitlePool.h"
#include "support/FighterFixture.h"
#include "state/JoystickHold.h"
#include "fighter/Movement.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "state/MatchFlags.h"
#include "state/SoundManager.h"

using namespace flail;
using namespace flail::test;

namespace {
struct PartSpec {
    std::string side = "Enemy";      // "Player" or another side name
    std::string nameTag;             // hit part when set
    std::string nameTagAttack;       // attack part when set
    std::string kind = "KICK";
    float x = 0;
};
}  // namespace

class ContactTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::boosterStrength = false;
        HitTitlePool::Instance = nullptr;
        SoundManager::Instance = nullptr;
        build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens"}]},
            {"name": "Titles", "components": [{"type": "HitTitlePool", "pref": "effects/SkillTitle", "maxNum": 4}]}]})");
    }

    // A fighter root (setup, movement, health) with its main body "Main" and one
    // body part "Part" at the root's place; returns the part.
    BodyPart& part(const PartSpec& spec) {
        std::string root = "F" + std::to_string(count++);
        bool player = spec.side == "Player";
        std::string swap = R"({"type": "BodyPart")";
        if (!spec.nameTag.empty()) swap += R"(, "nameTag": ")" + spec.nameTag + "\"";
        if (!spec.nameTagAttack.empty()) swap += R"(, "nameTagAttack": ")" + spec.nameTagAttack + "\"";
        swap += "}";
        build(R"({"objects": [{"name": ")" + root + R"(", "tag": ")" + (player ? "Player" : "Enemy") +
              R"(", "position": [)" + std::to_string(spec.x) + R"(, 0], "components": [
            {"type": "FighterSetup", "nameLayer_body": ")" + spec.side + R"(", "fix_nameOfLayer": ")" +
              (player ? "Player1" : "Enemy1") + R"(", "colorNormal": "#336699", "colorHit": "#ff0000",
             "colorHitA": "#ffffff", "timedelay": 0.06},
            {"type": "Movement", "body2d": "Main", "power": 100, "timeLockControl": 1},
            {"type": "Health", "health": 20}],
          "children": [{"name": "Main", "position": [0, -3], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "BoxCollider2D"}]},
                {"name": "Part", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                {"type": "BoxCollider2D"}, {"type": "SpriteRenderer"}, )" + swap + R"(,
                {"type": "AttackKind", "attackKind": ")" + spec.kind + R"("}],
            "children": [{"name": "Outline"}, {"name": "PointForce", "position": [0, -0.4]},
                         {"name": "HitMark", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]}]})");
        GameObject* r = scene().Find(root);
        JoystickHold::held = true;  // enemies take damage only while the stick is held
        return *r->transform().Find("Part")->gameObject().GetComponent<BodyPart>();
    }
    static Health& health(BodyPart& p) { return *p.transform().parent()->gameObject().GetComponent<Health>(); }
    static Movement& mover(BodyPart& p) { return *p.movement; }
    static bool markShown(BodyPart& p) { return p.transform().GetChild(2)->gameObject().activeSelf(); }
    // The texts of the floating hit titles on show.
    static std::vector<std::string> titles() {
        std::vector<std::string> shown;
        for (auto& t : HitTitlePool::Instance->Gos)
            if (t->activeSelf()) shown.push_back(t->GetComponent<HitTitle>()->txtTitle->text);
        return shown;
    }
    static std::vector<std::string> title(const std::string& text) { return {text}; }

    // Delivers one contact begin to `on` from `other` at `point`.
    void touch(BodyPart& on, GameObject& other, Vector2 point = {0.5f, 0}) {
        Collision2D c;
        c.gameObject = &other;
        c.contacts.push_back({point, {1, 0}, 0});
        on.OnCollisionEnter2D(c);
    }
    void touch(BodyPart& on, BodyPart& other) { touch(on, other.gameObject()); }

    int count = 0;
};

TEST_F(ContactTest, HazardHitsHeadsForTwoAndEverythingElseForOne) {
    build(R"({"objects": [{"name": "Spikes", "tag": "SPIKES", "components": [{"type": "AttackKind", "attackKind": "SPIKES"}]}]})");
    GameObject& spikes = *scene().Find("Spikes");
    BodyPart& head = part({.side = "Player", .nameTag = "HEAD"});
    BodyPart& body = part({.side = "Player", .nameTag = "BODY", .x = 10});
    frames(1);
    touch(head, spikes);
    touch(body, spikes);
    EXPECT_EQ(health(head).damage, 2);
    EXPECT_EQ(health(body).damage, 1);
    EXPECT_TRUE(head.blockDamage && head.shield);
    EXPECT_TRUE(mover(head).isAdded);  // the fighter is pushed too
    EXPECT_TRUE(titles().empty());     // the titles come at the end of the frame
    frames(1);
    EXPECT_FALSE(head.shield);  // one frame
    EXPECT_EQ(titles(), (std::vector<std::string>{"HEAD SPIKES", "BODY SPIKES"}));
}

// Hazards hurt the player with the damage sound; enemies silently and never
// doubled by the strength booster.
TEST_F(ContactTest, HazardHurtsThePlayerAloudAndEnemiesPlainly) {
    build(R"({"objects": [{"template": "audio/SoundManager"},
        {"name": "Spikes", "tag": "SPIKES", "components": [{"type": "AttackKind", "attackKind": "SPIKES"}]}]})");
    GameObject& spikes = *scene().Find("Spikes");
    BodyPart& enemy = part({.nameTag = "HEAD"});
    BodyPart& player = part({.side = "Player", .nameTag = "HEAD", .x = 10});
    frames(1);
    ASSERT_NE(SoundManager::Instance, nullptr);
    AudioSource& damageSound = *SoundManager::Instance->Audio_Damage;
    MatchFlags::boosterStrength = true;
    touch(enemy, spikes);
    EXPECT_EQ(health(enemy).damage, 2);
    EXPECT_FALSE(damageSound.isPlaying());
    touch(player, spikes);
    EXPECT_EQ(health(player).damage, 2);
    EXPECT_TRUE(damageSound.isPlaying());
    MatchFlags::boosterStrength = false;
}

TEST_F(ContactTest, ShieldedPartIsPushedButUnhurtAndTheBulletFliesOn) {
    build(R"({"objects": [{"name": "Bullet", "tag": "SPIKES", "components": [{"type": "AttackKind", "attackKind": "BULLET"}]}]})");
    GameObject& bullet = *scene().Find("Bullet");
    BodyPart& enemy = part({.nameTag = "BODY"});
    frames(1);
    enemy.shield = true;
    touch(enemy, bullet);
    EXPECT_EQ(health(enemy).damage, 0);
    EXPECT_TRUE(mover(enemy).isAdded);
    EXPECT_TRUE(enemy.delayAddForce);
    EXPECT_TRUE(bullet.activeSelf());
    enemy.shield = false;
    frames(30);  // past the locks
    touch(enemy, bullet);
    EXPECT_EQ(health(enemy).damage, 1);
    EXPECT_FALSE(bullet.activeSelf());
}

TEST_F(ContactTest, AttackPartsDealTwoToHeadsOneElseAndNothingToLegs) {
    BodyPart& fist = part({.nameTagAttack = "Attack", .kind = "PUNCH"});
    BodyPart& head = part({.side = "Player", .nameTag = "HEAD", .x = 10});
    BodyPart& arm = part({.side = "Player", .nameTag = "ARM", .x = 20});
    BodyPart& leg = part({.side = "Player", .nameTag = "LEG", .x = 30});
    frames(1);
    ASSERT_EQ(fist.gameObject().tag(), "EnemyAttack");
    touch(head, fist);
    EXPECT_EQ(health(head).damage, 2);
    EXPECT_TRUE(markShown(head));
    EXPECT_TRUE(fist.blockDamage);  // both parts are locked
    frames(1);
    EXPECT_EQ(titles(), title("HEAD PUNCH"));
    frames(19);
    touch(arm, fist);
    EXPECT_EQ(health(arm).damage, 1);
    frames(1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"HEAD PUNCH", "ARM PUNCH"}));
    frames(19);
    touch(leg, fist);
    EXPECT_EQ(health(leg).damage, 0);
    EXPECT_FALSE(markShown(leg));
    frames(1);
    EXPECT_EQ(titles().size(), 2u) << "a leg struck by an attack part shows no title";
}

TEST_F(ContactTest, SameSideAttackPartsDoNotHurt) {
    BodyPart& fist = part({.nameTagAttack = "Attack"});
    BodyPart& ally = part({.nameTag = "BODY", .x = 10});
    frames(1);
    touch(ally, fist);
    EXPECT_EQ(health(ally).damage, 0);
    // Parts of two fighters of one side only nudge the other fighter (half push).
    EXPECT_TRUE(mover(fist).addForceFixAI);
    EXPECT_FALSE(mover(fist).isAdded);
    EXPECT_FALSE(ally.blockDamage);
}

TEST_F(ContactTest, ClashPushesBothWithoutDamage) {
    BodyPart& mine = part({.side = "Player", .nameTagAttack = "Attack"});
    BodyPart& theirs = part({.nameTagAttack = "Attack", .x = 10});
    frames(1);
    touch(mine, theirs);
    EXPECT_EQ(health(mine).damage, 0);
    EXPECT_EQ(health(theirs).damage, 0);
    EXPECT_TRUE(mover(mine).isAdded && mover(theirs).isAdded);
    EXPECT_TRUE(mine.blockDamage && theirs.blockDamage);
    EXPECT_TRUE(markShown(mine));
    // Only the player's attack part starts a clash.
    BodyPart& a = part({.nameTagAttack = "Attack", .x = 20});
    BodyPart& b = part({.side = "Player", .nameTagAttack = "Attack", .x = 30});
    frames(1);
    touch(a, b);
    EXPECT_FALSE(a.blockDamage || b.blockDamage);
}

TEST_F(ContactTest, HeadButtHurtsBothHeadsAndShowsBounce) {
    BodyPart& mine = part({.side = "Player", .nameTag = "HEAD"});
    BodyPart& theirs = part({.nameTag = "HEAD", .x = 10});
    frames(1);
    touch(theirs, mine);  // the enemy's head does not resolve it
    EXPECT_EQ(health(mine).damage, 0);
    EXPECT_EQ(health(theirs).damage, 0);
    touch(mine, theirs);
    EXPECT_EQ(health(mine).damage, 2);
    EXPECT_EQ(health(theirs).damage, 2);
    frames(1);
    EXPECT_EQ(titles(), title("HEAD BOUNCE"));  // the player's head alone shows one
}

TEST_F(ContactTest, StrengthBoosterDoublesEnemyDamage) {
    BodyPart& mine = part({.side = "Player", .nameTag = "HEAD"});
    BodyPart& theirs = part({.nameTag = "HEAD", .x = 10});
    frames(1);
    MatchFlags::boosterStrength = true;
    touch(mine, theirs);
    EXPECT_EQ(health(theirs).damage, 4);
    EXPECT_EQ(health(mine).damage, 2);  // the player's own damage is not doubled
    MatchFlags::boosterStrength = false;
}

TEST_F(ContactTest, FighterAgainstFighterHeadGivesButt) {
    BodyPart& body = part({.side = "Player", .nameTag = "BODY"});
    BodyPart& head = part({.nameTag = "HEAD", .x = 10});
    BodyPart& torso = part({.nameTag = "BODY", .x = 20});
    frames(1);
    touch(body, head);
    EXPECT_EQ(health(body).damage, 1);
    EXPECT_TRUE(mover(body).isAdded && mover(head).isAdded);
    frames(1);
    EXPECT_EQ(titles(), title("BODY BUTT"));
    frames(20);
    touch(body, torso);  // two torsos only push each other apart
    EXPECT_EQ(health(body).damage, 1);
    EXPECT_EQ(health(torso).damage, 0);
    EXPECT_TRUE(mover(torso).isAdded);
}

// Which way each push of a contact points. The two parts sit at x = 0 ("on",
// which resolves the contact) and x = 10 ("other"), touching at x = 5, so every
// push is along x: -1 away from the other fighter's side, +1 toward it, 0 none.
TEST_F(ContactTest, EveryPushOfAContactPointsTheWayItShould) {
    build(R"({"objects": [{"name": "Spikes", "tag": "SPIKES", "position": [10, 0],
        "components": [{"type": "AttackKind", "attackKind": "SPIKES"}]}]})");
    struct Pushes {
        int part, fighter, otherPart, otherFighter;
    };
    struct Case {
        const char* name;
        PartSpec on, other;
        Pushes expected;
        bool hazard = false;
    };
    const Case cases[] = {
        // This part and its fighter away from the contact point.
        {"hazard", {.side = "Player", .nameTag = "BODY"}, {}, {-1, -1, 0, 0}, true},
        // Both attack parts and both fighters away from the contact point.
        {"clash", {.side = "Player", .nameTagAttack = "Attack"}, {.nameTagAttack = "Attack"}, {-1, -1, 1, 1}},
        // The struck side back, the striker on along its strike.
        {"struck", {.side = "Player", .nameTag = "BODY"}, {.nameTagAttack = "Attack"}, {-1, -1, 1, 1}},
        // The other head on along the butt, its fighter not at all.
        {"head-butt", {.side = "Player", .nameTag = "HEAD"}, {.nameTag = "HEAD"}, {-1, -1, 1, 0}},
        // Only the fighters, each away from the contact point.
        {"fighter against fighter", {.side = "Player", .nameTag = "BODY"}, {.nameTag = "BODY"}, {0, -1, 0, 1}},
        // Only the other fighter, away from this one.
        {"same-side nudge", {.nameTag = "BODY"}, {.nameTagAttack = "Attack"}, {0, 0, 0, 1}},
    };
    // -1, 0 or +1 along x (the fighters' gravity acts along y).
    auto way = [](Rigidbody2D& body) {
        float vx = body.velocity().x;
        return vx > 1e-4f ? 1 : vx < -1e-4f ? -1 : 0;
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartSpec onSpec = c.on, otherSpec = c.other;
        onSpec.x = x;
        otherSpec.x = x + 10;
        BodyPart& on = part(onSpec);
        BodyPart& other = part(otherSpec);
        frames(1);
        if (c.hazard) {
            scene().Find("Spikes")->transform().setPosition({x + 10, 0, 0});
            touch(on, *scene().Find("Spikes"), {x + 5, 0});
        } else {
            touch(on, other.gameObject(), {x + 5, 0});
        }
        frames(3);  // at least one physics step
        Pushes seen{way(*on.rg2d), way(*mover(on).body2d), way(*other.rg2d), way(*mover(other).body2d)};
        EXPECT_EQ(seen.part, c.expected.part);
        EXPECT_EQ(seen.fighter, c.expected.fighter);
        EXPECT_EQ(seen.otherPart, c.expected.otherPart);
        EXPECT_EQ(seen.otherFighter, c.expected.otherFighter);
        x += 100;  // the next pair far from this one
    }
}

// Parts touch the floor, the walls and each other's extra colliders all fight
// long: that is no scene fault to report, while a stray object still is.
TEST_F(ContactTest, GroundAndExtraColliderContactsLeaveTheLogAlone) {
    build(R"({"objects": [{"name": "Floor", "tag": "platform", "layer": "Platform"},
        {"name": "Crate", "layer": "Default"}]})");
    BodyPart& body = part({.side = "Player", .nameTag = "BODY"});
    BodyPart& enemy = part({.nameTag = "LEG", .x = 10});
    GameObject* knee = scene().CreateObject("KneeCap", &enemy.transform());
    knee->setLayer(enemy.gameObject().layer());
    frames(1);
    const size_t before = Log::lines().size();
    for (int i = 0; i < 100; ++i) {
        touch(body, *scene().Find("Floor"), {0, -0.5f});
        touch(body, *knee, {5, 0});
    }
    EXPECT_EQ(Log::lines().size(), before);
    touch(body, *scene().Find("Crate"));
    EXPECT_EQ(Log::lines().size(), before + 1);
    EXPECT_EQ(health(body).damage, 0);
}

TEST_F(ContactTest, DamageLockHoldsForAQuarterRealSecond) {
    BodyPart& fist = part({.nameTagAttack = "Attack"});
    BodyPart& body = part({.side = "Player", .nameTag = "BODY", .x = 10});
    frames(1);
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 1);
    Time::setTimeScale(0);  // real seconds: the lock ends whatever the time scale
    frames(14);
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 1);
    frames(2);  // 16/60 > 0.25 s
    EXPECT_FALSE(body.blockDamage);
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 2);
}

TEST_F(ContactTest, DeathLocksUntilRevive) {
    BodyPart& fist = part({.nameTagAttack = "Attack"});
    BodyPart& body = part({.side = "Player", .nameTag = "BODY", .x = 10});
    frames(1);
    body.BlockDamage_Death();
    frames(60);
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 0);
    body.revivePlayer();
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 1);
}

TEST_F(ContactTest, EnemiesTakeNoDamageWhileTheStickIsReleased) {
    BodyPart& fist = part({.side = "Player", .nameTagAttack = "Attack"});
    BodyPart& body = part({.nameTag = "BODY", .x = 10});
    frames(1);
    JoystickHold::held = false;
    touch(body, fist);
    EXPECT_EQ(health(body).damage, 0);
    EXPECT_TRUE(body.blockDamage);  // the contact was still resolved
}

TEST_F(ContactTest, PartPushLockDropsTheSecondPushAndTheLinkedShare) {
    BodyPart& thigh = part({.nameTag = "LEG"});
    BodyPart& shin = part({.nameTagAttack = "Attack", .x = 10});
    frames(1);
    thigh.isLeg = true;
    thigh.LegLess = &shin;
    Time::setTimeScale(0);  // keep both forces pending: no physics step in between
    thigh.add_force({1, 0}, 1);
    EXPECT_TRUE(thigh.delayAddForce);
    Time::setTimeScale(1);
    frames(2);
    Vector2 thighV = thigh.rg2d->velocity(), shinV = shin.rg2d->velocity();
    EXPECT_GT(thighV.x, 0);
    EXPECT_NE(shinV, Vector2(0, 0));  // the linked segment got its share
    thigh.add_force({1, 0}, 1);  // within 0.1 real seconds: dropped entirely
    frames(2);
    EXPECT_NEAR(thigh.rg2d->velocity().x, thighV.x, 1e-3);
    EXPECT_NEAR(shin.rg2d->velocity().x, shinV.x, 1e-3);
    frames(4);
    EXPECT_FALSE(thigh.delayAddForce);
}

TEST_F(ContactTest, ContactsWithoutPointsAreIgnored) {
    BodyPart& fist = part({.nameTagAttack = "Attack"});
    BodyPart& body = part({.side = "Player", .nameTag = "BODY", .x = 10});
    frames(1);
    Collision2D empty;
    empty.gameObject = &fist.gameObject();
    body.OnCollisionEnter2D(empty);
    EXPECT_EQ(health(body).damage, 0);
    EXPECT_FALSE(body.blockDamage);
}

TEST_F(ContactTest, HitFlashTurnsThroughBothColoursBackToNormal) {
    BodyPart& body = part({.side = "Player", .nameTag = "BODY"});
    frames(1);
    SpriteRenderer& sprite = *body.spr.front();
    body.changeColorOnHit();
    EXPECT_EQ(sprite.color, body.colorHit);
    EXPECT_EQ(sprite.sortingOrder, body.orderLayerNormal + 1);
    frames(3);  // 0.06 / 1.5 = 0.04 real seconds
    EXPECT_EQ(sprite.color, body.colorHitA);
    frames(4);
    EXPECT_EQ(sprite.color, body.colorNormal);
    EXPECT_EQ(sprite.sortingOrder, body.orderLayerNormal);
}

// A strike that is not applied (force lock set, chance failed) releases its
// lock at once, so the part keeps striking on its own later.
TEST_F(ContactTest, AutomaticStrikeNotAppliedLeavesThePartFreeToStrikeAgain) {
    BodyPart& fist = part({.side = "Player", .nameTagAttack = "Attack"});
    BodyPart& target = part({.nameTag = "BODY", .x = 3});
    GameObject* zoneObject = scene().CreateObject("Zone", &target.transform());
    ASSERT_TRUE(zoneObject->setTag("SLOWTRIGGER"));
    auto& zone = *zoneObject->AddComponent<CircleCollider2D>();
    zone.isTrigger = true;
    frames(1);
    fist.autoAttack = true;

    fist.delayAddForce = true;  // force lock set: no strike
    fist.OnTriggerEnter2D(zone);
    EXPECT_FALSE(fist.attacked);
    fist.delayAddForce = false;

    fist.ratioAttack = 0;  // the chance test fails every time
    fist.OnTriggerEnter2D(zone);
    EXPECT_FALSE(fist.attacked);

    fist.ratioAttack = 100;  // applied: locked for a real second
    fist.OnTriggerEnter2D(zone);
    EXPECT_TRUE(fist.attacked);
    frames(61);
    EXPECT_FALSE(fist.attacked);
}
