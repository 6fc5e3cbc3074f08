// Health: damage, the HUD bars, the health-up threshold, death and its aftermath, revive.
#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "support/FighterFixture.h"
#include "state/JoystickHold.h"
#include "platform/data/Project.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIGraphics.h"
#include "state/MatchFlags.h"

using namespace flail;
using namespace flail::test;

// Drives Health on a single fighter through changeHealth, death and RevivePlayer, then reads back
// its flags, the HUD fills, the joints and the body parts. Damage moves the HUD bar and the tint;
// once it reaches the maximum, death disables control and takes the ragdoll apart over a few
// frames. The win and lose flags, the stick flag and the saved maximum are shared static state, so
// the tests set the ones they depend on. Delays are counted in frames at 60 per second, and
// changing the time scale shows which of them run on real time.
class HealthTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::win = MatchFlags::lose = false;
        // With a maximum of 20 each point of damage is worth 5 %, so 7 points leave exactly the 65
        // % at which the health-up button appears.
        PlayerPrefs::SetInt("incTotalhealth", 20);
        // A HUD with both bars and the health-up button, as every level has.
        build(R"({"objects": [
            {"name": "HealthUp", "active": false},
            {"name": "GUI", "components": [{"type": "LevelScreens", "fromhealth": "/HealthUp"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "PlaHealthFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "EneHealthFill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    }
    Health& healthOf(GameObject* f) { return *f->GetComponent<Health>(); }
    // The extra frame lets the new fighter start up before a test overwrites its fields.
    GameObject* level(const std::string& kind, Vector2 at) {
        GameObject* f = fighter(kind, at);
        frames(1);
        return f;
    }
};

TEST_F(HealthTest, DamageEqualToHealthKills) {
    GameObject* f = level("Player", {0, -15});
    Health& h = healthOf(f);
    // 19 of 20 leaves one point; the next hit makes damage equal to health, which must already
    // kill.
    h.changeHealth(19);
    EXPECT_FALSE(h.deathed);
    h.changeHealth(1);
    EXPECT_TRUE(h.deathed);
    EXPECT_TRUE(MatchFlags::lose);
    EXPECT_FALSE(f->GetComponent<Movement>()->enabled());
    h.death();  // a second death does nothing
    EXPECT_TRUE(h.deathed);
}

TEST_F(HealthTest, EnemyHitsCountOnlyWhileTheStickIsHeld) {
    GameObject* e = level("Brawler", {0, -15});
    Health& h = healthOf(e);
    JoystickHold::held = false;
    // The hit is dropped, not saved for later: after the second hit damage is 3, not 6.
    h.changeHealth(3);
    EXPECT_EQ(h.damage, 0);
    EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 1);
    JoystickHold::held = true;
    h.changeHealth(3);
    EXPECT_EQ(h.damage, 3);
}

TEST_F(HealthTest, HudBarStaysEmptyOnceEmpty) {
    GameObject* e = level("Brawler", {0, -15});
    Health& h = healthOf(e);
    h.health = 100;
    JoystickHold::held = true;
    h.changeHealth(40);
    EXPECT_NEAR(hudFill("EneHealthFill"), 0.6f, 1e-5);
    // Emptied by hand while damage is only 40 of 100. Recomputing the bar after the next hit would
    // give 0.5, so an empty bar has to act as a latch.
    setHudFill("EneHealthFill", 0);
    h.changeHealth(10);
    EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 0);  // not refilled by a later hit
}

TEST_F(HealthTest, HealthUpButtonAtSixtyFivePercent) {
    GameObject* f = level("Player", {0, -15});
    Health& h = healthOf(f);
    ASSERT_TRUE(LevelScreens::healthUpbtn);
    h.changeHealth(6);  // 70 % left
    EXPECT_FALSE(LevelScreens::healthUpbtn->activeSelf());
    h.changeHealth(1);  // 65 % left
    EXPECT_TRUE(LevelScreens::healthUpbtn->activeSelf());
    EXPECT_NEAR(hudFill("PlaHealthFill"), 0.65f, 1e-5);
    EXPECT_EQ(h.health, 20);  // the player's maximum follows incTotalhealth
}

TEST_F(HealthTest, PercentLeftTruncatesTowardZero) {
    GameObject* e = level("Brawler", {0, -15});
    Health& h = healthOf(e);
    h.health = 100;
    h.damage = 33;
    EXPECT_EQ(h.perHealthLeft(), 67);
    // Damage past the maximum is not clamped: 120 of 100 gives -20 left, so whoever displays the
    // value must floor it.
    h.damage = 120;
    EXPECT_EQ(h.perHealthLeft(), -20);
    EXPECT_EQ(h.perCurDamage(), 120);
}

TEST_F(HealthTest, DeadPlayerAfterTheWinSetsNothing) {
    GameObject* f = level("Player", {0, -15});
    // The win comes first, so the later death marks the fighter dead but must not also set lose.
    MatchFlags::win = true;
    healthOf(f).changeHealth(25);
    EXPECT_TRUE(healthOf(f).deathed);
    EXPECT_FALSE(MatchFlags::lose);
    // Six seconds outlast the five-second delay of the lose screen, so one that was merely late
    // would be caught.
    frames(6 * 60);
    EXPECT_FALSE((LevelScreens::Instance && LevelScreens::Instance->loseScreenOpenings() > 0));
    MatchFlags::win = false;
}

TEST_F(HealthTest, LoseScreenOpensFiveRealSecondsAfterThePlayerDies) {
    GameObject* f = level("Player", {0, -15});
    healthOf(f).changeHealth(25);
    Time::setTimeScale(0);  // real seconds: runs even while frozen
    // Five seconds are 300 frames: 299 stop just short of them and two more go just past.
    frames(299);
    EXPECT_FALSE((LevelScreens::Instance && LevelScreens::Instance->loseScreenOpenings() > 0));
    frames(2);
    EXPECT_TRUE((LevelScreens::Instance && LevelScreens::Instance->loseScreenOpenings() > 0));
}

TEST_F(HealthTest, DeathAftermathTakesAnEnemyApart) {
    GameObject* e = level("Brawler", {0, -15});
    // A Ref turns false once its object is destroyed, while the raw pointer would dangle. The root
    // is gone before the test ends, and h with it.
    Ref<GameObject> root = e;
    Health& h = healthOf(e);
    // Collected before the death, because the list belongs to a Health that is destroyed earlier
    // than the parts.
    std::vector<Ref<GameObject>> parts;
    for (auto& p : h.bodyParts) parts.emplace_back(&p->gameObject());
    ASSERT_EQ(parts.size(), 12u);
    // Looked up while the parts still hang under the fighter; death detaches them from it.
    Transform* center = &part(*e, "CenterPoint").transform();
    Transform* head = &part(*e, "HeadPlayer").transform();
    h.death();
    frames(6);  // each step of the aftermath waits for the end of a frame
    for (auto& j : h.fixedJoint2D) EXPECT_FALSE(j->enabled());
    for (auto& j : h.hingeJoint2D) EXPECT_FALSE(j->enabled());
    for (auto& p : parts) {
        auto* swap = p->GetComponent<BodyPart>();
        EXPECT_EQ(p->transform().parent(), nullptr);  // detached: outlives the root
        EXPECT_FALSE(swap->enabled());
        EXPECT_TRUE(swap->blockDamage && swap->blockDamage_death && swap->death);
    }
    EXPECT_EQ(center->parent(), head);  // the tracked point rides on the falling head
    // Brings the total to 238 frames, two short of the 240 that make four seconds; the next three
    // cross that mark.
    frames(4 * 60 - 6 - 2);
    EXPECT_TRUE(root);  // the root goes 4 scaled seconds after death
    frames(3);
    EXPECT_FALSE(root);
    EXPECT_TRUE(parts.front());  // the parts 4 seconds after the aftermath's last step
    frames(10);
    for (auto& p : parts) EXPECT_FALSE(p);
}

TEST_F(HealthTest, ReviveRestoresTheRagdollAndControl) {
    // Starts away from x = 0 so that being held at the origin is a visible change.
    GameObject* f = level("Player", {10, -15});
    Health& h = healthOf(f);
    h.changeHealth(25);
    // Lets the aftermath of the death finish, so that the revive has a fully dismantled ragdoll to
    // restore.
    frames(10);
    ASSERT_TRUE(h.deathed);
    // Read before the revive, which sets inertia to 1 during the hold; each part must get its own
    // value back afterwards.
    std::vector<float> inertia;
    for (auto& p : h.bodyParts) inertia.push_back(p->rg2d->inertia());
    h.RevivePlayer();
    // On scaled time the 31 frames below would amount to only about 0.1 s, and the hold would not
    // have begun.
    Time::setTimeScale(0.2f);  // real seconds: the time scale does not stretch it
    frames(31);  // 0.5 s: held at the origin from now on
    EXPECT_TRUE(h.inRevive);
    EXPECT_EQ(h.damage, 0);
    EXPECT_NEAR(f->transform().position().x, 0, 1e-4);
    int player1 = LayerMask::NameToLayer("Player1");
    // The layer rule is global to the physics world, so the revive has to undo it when the hold
    // ends.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player1, player1));
    for (auto& j : h.fixedJoint2D) EXPECT_TRUE(j->enabled());
    EXPECT_FLOAT_EQ(h.bodyParts.front()->rg2d->inertia(), 1);
    EXPECT_FLOAT_EQ(hudFill("PlaHealthFill"), 1);
    // 31 + 371 = 402 frames are 6.7 s; four more make 406, about 6.77 s, past the 6.75 s limit.
    frames(6 * 60 + 11);  // just before 6.75 real seconds: still held
    EXPECT_TRUE(h.inRevive && h.deathed);
    frames(4);
    EXPECT_FALSE(h.inRevive);
    EXPECT_FALSE(h.deathed);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(player1, player1));
    EXPECT_TRUE(f->GetComponent<Movement>()->enabled());
    for (size_t i = 0; i < h.bodyParts.size(); ++i) {
        auto& p = h.bodyParts[i];
        EXPECT_TRUE(p->enabled());
        EXPECT_FALSE(p->blockDamage || p->death);
        EXPECT_FLOAT_EQ(p->rg2d->inertia(), inertia[i]);
    }
    EXPECT_EQ(part(*f, "FollowPoint").transform().parent(), &f->transform());
}

TEST_F(HealthTest, TintFollowsTheDamagePercent) {
    GameObject* e = level("Brawler", {0, -15});
    Health& h = healthOf(e);
    auto* overlay = scene().CreateObject("Tint")->AddComponent<SpriteRenderer>();
    // Replaces the first overlay with a fresh sprite, which needs the Brawler's list to hold at
    // least one entry.
    h.SPR_S_C[0] = overlay;
    h.health = 20;
    JoystickHold::held = true;
    // 5 of 20 is a quarter, and 0.25 * 255 = 63.75 is cut to 63.
    h.changeHealth(5);  // 25 % -> 63 of 255
    EXPECT_EQ(h.colorDamage.a, 63);
    EXPECT_NEAR(overlay->color.a, 63 / 255.f, 1e-5);
    // Damage is now 35 of 20, or 175 %. Unclamped that would be an alpha of 446, which does not
    // fit in a byte.
    h.changeHealth(30);  // beyond full damage: opaque
    EXPECT_EQ(h.colorDamage.a, 255);
}

// An instance may list more or fewer tint overlays than its template.
TEST_F(HealthTest, AFighterInstanceOverridesItsTintOverlays) {
    // The first list names one overlay twice: duplicates keep their own entries, and the
    // instance's list replaces the template's instead of being merged with it.
    for (const char* overlays : {R"(["HeadPlayer/Tint", "2Quad_NECT (2)_1_top/Tint", "HeadPlayer/Tint"])",
                                 R"(["2Quad_NECT (2)_1_top/Tint"])"}) {
        SCOPED_TRACE(overlays);
        GameObject* f = build(std::string(R"({"objects": [{"template": "fighters/Brawler", "components": [
            {"type": "Health", "SPR_S_C": )") + overlays + "}]}]}");
        ASSERT_NE(f, nullptr);
        const auto& tints = healthOf(f).SPR_S_C;
        ASSERT_EQ(tints.size(), nlohmann::json::parse(overlays).size());
        for (const auto& tint : tints) {
            ASSERT_TRUE(tint);
            EXPECT_EQ(tint->gameObject().name, "Tint");
        }
    }
}
