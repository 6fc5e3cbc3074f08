// Fighters assembled from their templates: what the body set-up makes of them.
#include <cmath>
#include <vector>

#include "fighter/BodyPart.h"
#include "fighter/FighterSetup.h"
#include "fighter/LegStabiliser.h"
#include "fighter/Movement.h"
#include "fighter/TrackedPointOnDeath.h"
#include "platform/data/Project.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
// Each TEST_P body below runs once for each of these six template names. No test branches on the
// name itself: which side a fighter belongs to is read from its FighterSetup, so another template
// can be added here without touching the test bodies.
const char* const kKinds[] = {"Player", "Brawler", "Kicker", "Boxer", "Brute", "Ninja"};

// One row per body part, shared by the name, colour and boxer-mode tests, so a new row is checked
// by each of them.
struct PartExpectation {
    const char* name;
    float frequency;  // < 0: no fixed joint is required
};
// The names are lookup keys and must match the templates character for character, odd spacing
// included: "1Quad_Nect " ends in a space, and "2Quad_Hand_Right(1)" has none before the bracket
// although its left counterpart does.
const PartExpectation kParts[] = {
    {"HeadPlayer", -1}, {"1Quad_Nect ", 18}, {"2Quad_NECT (2)_1_top", 9}, {"1Quad_Nect (1)_2_bot", 9},
    {"2Quad_Hand_Left", 4}, {"2Quad_Hand_Right", 4}, {"2Quad_Hand_Left (1)", 9}, {"2Quad_Hand_Right(1)", 9},
    {"3Quad_Leg_Left", 8}, {"3Quad_Leg_Right", 8}, {"3Quad_Leg_Left (1)", 6}, {"3Quad_Leg_Right (1)", 6},
};
}  // namespace

class FighterSetupEveryKindTest : public FighterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FighterSetupEveryKindTest, PartsAreSetUpByName) {
    GameObject* f = fighter(GetParam());
    ASSERT_NE(f, nullptr);
    auto* setup = f->GetComponent<FighterSetup>();
    ASSERT_NE(setup, nullptr);
    // The side comes from the set-up's own data and picks every tag expected below, so the player
    // and enemy templates share one body.
    bool player = setup->nameLayer_body == "Player";
    EXPECT_EQ(f->tag(), player ? "Player" : "Enemy");
    ASSERT_NE(f->transform().Find(player ? "FollowPoint" : "CenterPoint"), nullptr);
    int layer = LayerMask::NameToLayer(setup->fix_nameOfLayer);
    // A negative layer ends the test here, before the loop compares each part with it.
    ASSERT_GE(layer, 0);
    int attackParts = 0;
    for (const PartExpectation& e : kParts) {
        SCOPED_TRACE(e.name);
        GameObject& p = part(*f, e.name);
        auto* swap = p.GetComponent<BodyPart>();
        ASSERT_NE(swap, nullptr);
        EXPECT_EQ(p.layer(), layer);
        EXPECT_FLOAT_EQ(swap->rg2d->inertia(), 0.31f);
        EXPECT_EQ(swap->movement.get(), f->GetComponent<Movement>());
        // Parts split into those that can be struck and those that strike. The tags pair up across
        // the sides: an enemy's struck part has tagHit "PlayerAttack", which is exactly the tag a
        // player's striking part carries. Only a striking part has a trans_pointAT.
        if (swap->isHit) {
            EXPECT_TRUE(p.tag() == "HEAD" || p.tag() == "BODY" || p.tag() == "ARM" || p.tag() == "LEG") << p.tag();
            EXPECT_EQ(swap->tagHit, player ? "EnemyAttack" : "PlayerAttack");
            EXPECT_FALSE(swap->trans_pointAT);
        } else {
            ++attackParts;
            EXPECT_EQ(p.tag(), player ? "PlayerAttack" : "EnemyAttack");
            EXPECT_EQ(swap->tagHit, "");
            ASSERT_TRUE(swap->trans_pointAT);
            EXPECT_EQ(swap->trans_pointAT->gameObject().name, "PointForce");
        }
        EXPECT_EQ(swap->tagTriggerCheckAttack, player ? "SLOWTRIGGER" : "SLOW_PLAYER");
        // A row with -1, such as the head, skips the joint checks altogether; it does not demand
        // that the joint be absent.
        if (e.frequency > 0) {
            ASSERT_TRUE(swap->fixedJoint2D);
            EXPECT_FLOAT_EQ(swap->fixedJoint2D->frequency, e.frequency);
            EXPECT_FLOAT_EQ(swap->fixedJoint2D->dampingRatio, 1);
        }
        // The hit mark at child index 2 is inactive and never among the coloured sprites.
        Transform* mark = p.transform().GetChild(2);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->gameObject().activeSelf());
        for (auto& s : swap->spr) EXPECT_NE(&s->gameObject(), &mark->gameObject());
    }
    // Which parts strike is left to each template; the test only asks for two or more, so a set-up
    // that marked everything as hittable would fail.
    EXPECT_GE(attackParts, 2);
    EXPECT_EQ(part(*f, "HeadPlayer").GetComponent<BodyPart>()->isHead, true);
    // The lower arms end as "HAND" whether they strike or not (the name step comes last).
    EXPECT_EQ(part(*f, "2Quad_Hand_Left (1)").GetComponent<BodyPart>()->nameTag, "HAND");
    EXPECT_EQ(part(*f, "2Quad_Hand_Right(1)").GetComponent<BodyPart>()->nameTag, "HAND");
}

// Checks the hinge between each shin and its thigh, along with the force ratios that the shins
// hold apart from the other parts.
TEST_P(FighterSetupEveryKindTest, LowerLegsHingeOnTheKnee) {
    GameObject* f = fighter(GetParam());
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        GameObject& shin = part(*f, left ? "3Quad_Leg_Left (1)" : "3Quad_Leg_Right (1)");
        GameObject& thigh = part(*f, left ? "3Quad_Leg_Left" : "3Quad_Leg_Right");
        auto* hinge = shin.GetComponent<HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->anchor, Vector2(0, 0.9678017f));
        EXPECT_TRUE(hinge->useLimits);
        EXPECT_FALSE(hinge->enableCollision);
        EXPECT_TRUE(hinge->autoConfigureConnectedAnchor);
        // The limits are mirrored, so both knees have the same 53 degree range in opposite
        // directions: -10 to 43 on the left, -43 to 10 on the right.
        EXPECT_FLOAT_EQ(hinge->limits.min, left ? -10 : -43);
        EXPECT_FLOAT_EQ(hinge->limits.max, left ? 43 : 10);
        EXPECT_EQ(hinge->connectedBody.get(), thigh.GetComponent<Rigidbody2D>());
        auto* swap = shin.GetComponent<BodyPart>();
        // The shins have their own ratios: 0.2 and 4 here, against the 0.6 and 7 that
        // OutsideBoxerModeTuning expects of the head.
        EXPECT_FLOAT_EQ(swap->ratioAddForceHit, 0.2f);
        EXPECT_FLOAT_EQ(swap->ratioAddForceDamage, 4);
    }
}

TEST_P(FighterSetupEveryKindTest, ExtraCollidersAndIgnoredPairs) {
    GameObject* f = fighter(GetParam());
    frames(1);  // the first update ignores the extra colliders' partners
    // Fetches the box on the part's own object, as opposed to the extra collider, which lives on a
    // child object.
    auto box = [&](const char* name) { return part(*f, name).GetComponent<BoxCollider2D>(); };
    struct Extra {
        const char* part;
        const char* partner;
    };
    // Each pair is a part carrying an extra collider and the neighbour that this collider must not
    // push against.
    for (Extra e : {Extra{"2Quad_NECT (2)_1_top", "1Quad_Nect (1)_2_bot"}, Extra{"2Quad_Hand_Left", "2Quad_Hand_Left (1)"},
                    Extra{"2Quad_Hand_Right", "2Quad_Hand_Right(1)"}, Extra{"3Quad_Leg_Left", "3Quad_Leg_Left (1)"},
                    Extra{"3Quad_Leg_Right", "3Quad_Leg_Right (1)"}}) {
        SCOPED_TRACE(e.part);
        auto* swap = part(*f, e.part).GetComponent<BodyPart>();
        ASSERT_TRUE(swap->boxBoxCollider);
        // The extra collider is a child at zero offset on the part's own layer, so it moves with
        // the part and meets the same layers. Without the ignored pair it could collide with the
        // neighbour joined to that part.
        GameObject& extra = swap->boxBoxCollider->gameObject();
        EXPECT_EQ(extra.transform().parent(), &part(*f, e.part).transform());
        EXPECT_EQ(extra.transform().localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(extra.layer(), part(*f, e.part).layer());
        EXPECT_EQ(swap->nameboxBoxColl, e.partner);
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(extra.GetComponent<Collider2D>(), box(e.partner)));
    }
    // These pairs concern the thigh's own box, not its extra collider. Appending " (1)" gives the
    // shin's name on both sides, because the leg names, unlike the hand names, are spaced alike.
    for (const char* side : {"Left", "Right"}) {
        std::string thigh = std::string("3Quad_Leg_") + side;
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(box(thigh.c_str()), box("1Quad_Nect (1)_2_bot")));
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(box(thigh.c_str()), box((thigh + " (1)").c_str())));
    }
    // A control pair: head and thigh must still collide, so a set-up that ignored every pair would
    // not pass.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(box("HeadPlayer"), box("3Quad_Leg_Left")));
}

TEST_P(FighterSetupEveryKindTest, ColoursAndSortingOnFirstUpdate) {
    GameObject* f = fighter(GetParam());
    auto* setup = f->GetComponent<FighterSetup>();
    frames(1);
    for (const PartExpectation& e : kParts) {
        auto* swap = part(*f, e.name).GetComponent<BodyPart>();
        EXPECT_TRUE(swap->callStart);
        EXPECT_EQ(swap->colorHit, setup->colorHit);
        EXPECT_EQ(swap->colorHitA, setup->colorHitA);
        // The order adds up from two flags: a head with isColorLocal gets 2, a head without it 1,
        // another part with it 1, and the rest 0.
        int order = swap->isColorLocal ? 1 : 0;
        if (swap->isHead) ++order;
        EXPECT_EQ(swap->orderLayerNormal, order) << e.name;
        for (auto& s : swap->spr) {
            if (s->CompareTag("BLOCKCOLOR")) {
                EXPECT_NE(s->color, swap->colorNormal);  // outlines keep their own colour
            } else {
                EXPECT_EQ(s->color, swap->colorNormal);
                EXPECT_EQ(s->sortingOrder, order);
            }
        }
    }
}

// One stabiliser, on the left thigh, serves both legs: it reaches the right thigh through
// swapDual, which is why the right thigh must have none. BoxerModeTuning checks the opposite case,
// where the left thigh has none either.
TEST_P(FighterSetupEveryKindTest, LegStabiliserOnlyOutsideBoxerMode) {
    GameObject* normal = fighter(GetParam(), {0, 0}, false);
    auto* fix = part(*normal, "3Quad_Leg_Left").GetComponent<LegStabiliser>();
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->checking);
    EXPECT_EQ(fix->swapDual.get(), part(*normal, "3Quad_Leg_Right").GetComponent<BodyPart>());
    EXPECT_EQ(fix->swapMain_2.get(), part(*normal, "3Quad_Leg_Left (1)").GetComponent<BodyPart>());
    ASSERT_TRUE(fix->transMainDirec);
    EXPECT_EQ(fix->transMainDirec->gameObject().name, "PosFixLeg");
    EXPECT_EQ(fix->transMainDirec->parent(), fix->pointMain.get());
    EXPECT_EQ(fix->transDualDirec->gameObject().name, "PosFixLegDual");
    EXPECT_EQ(part(*normal, "3Quad_Leg_Right").GetComponent<LegStabiliser>(), nullptr);
}

// The auto-strike zone answers only the other side's parts and weapons: its
// pairs with its own side and with other zones are never made.
TEST_P(FighterSetupEveryKindTest, TheZoneMeetsOnlyTheOtherSide) {
    GameObject* f = fighter(GetParam());
    auto* setup = f->GetComponent<FighterSetup>();
    bool player = setup->nameLayer_body == "Player";
    Transform* zone = part(*f, "1Quad_Nect (1)_2_bot").transform().Find("Zone");
    ASSERT_NE(zone, nullptr);
    int zoneLayer = zone->gameObject().layer();
    // True means the two layers never meet. The zone must ignore its own fighter's body layer and
    // both zone layers, its own included, yet still meet "Trigger".
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(zoneLayer, LayerMask::NameToLayer(setup->fix_nameOfLayer)));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(zoneLayer, LayerMask::NameToLayer("PlayerZone")));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(zoneLayer, LayerMask::NameToLayer("EnemyZone")));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(zoneLayer, LayerMask::NameToLayer("Trigger"))) << "weapon triggers";
    // A player's zone has to meet five enemy layers, while an enemy's zone has only "Player1" to
    // meet.
    for (const char* other : player ? std::vector<const char*>{"Enemy1", "Enemy2", "Enemy3", "Enemy4", "Enemy5"}
                                    : std::vector<const char*>{"Player1"})
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(zoneLayer, LayerMask::NameToLayer(other))) << other;
}

// GoogleTest numbers the cases by position in kKinds, so a failure ending in /0 is the Player and
// /3 the Boxer.
INSTANTIATE_TEST_SUITE_P(Templates, FighterSetupEveryKindTest, ::testing::ValuesIn(kKinds));

using FighterSetupTest = FighterTest;

TEST_F(FighterSetupTest, BoxerModeTuning) {
    GameObject* f = fighter("Brawler", {0, 0}, true);
    // Read from the fighter instead of written as a number, so retuning the template does not
    // break the test; a configured 50 would have to give each part 25.
    float configured = f->GetComponent<Movement>()->power;
    EXPECT_EQ(part(*f, "3Quad_Leg_Left").GetComponent<LegStabiliser>(), nullptr);
    for (const PartExpectation& e : kParts) {
        auto* swap = part(*f, e.name).GetComponent<BodyPart>();
        EXPECT_TRUE(swap->bolbox);
        EXPECT_FLOAT_EQ(swap->ratioPowerAttack, 0.3f);
        EXPECT_FLOAT_EQ(swap->power, configured * 0.5f);
        // A shin is a name with both "Leg" and "(1)": "3Quad_Leg_Left (1)" qualifies, while
        // "3Quad_Leg_Left" and "2Quad_Hand_Left (1)" each lack one half. Shins keep the damage
        // ratio 4 in either mode; the other parts get 6 here.
        bool shin = std::string(e.name).find("Leg") != std::string::npos && std::string(e.name).find("(1)") != std::string::npos;
        EXPECT_FLOAT_EQ(swap->ratioAddForceDamage, shin ? 4 : 6) << e.name;
    }
    GameObject* outside = fighter("Ninja", {30, 0});  // the same scene: still boxer mode
    EXPECT_TRUE(part(*outside, "HeadPlayer").GetComponent<BodyPart>()->bolbox);
}

// The head is the sample for normal mode: its power equals the Movement value unhalved, and its
// ratios differ from the boxer-mode ones, 0.26 against 0.3 and 7 against 6.
TEST_F(FighterSetupTest, OutsideBoxerModeTuning) {
    GameObject* f = fighter("Kicker");
    auto* head = part(*f, "HeadPlayer").GetComponent<BodyPart>();
    EXPECT_FLOAT_EQ(head->ratioPowerAttack, 0.26f);
    EXPECT_FLOAT_EQ(head->ratioAddForceDamage, 7);
    EXPECT_FLOAT_EQ(head->ratioAddForceHit, 0.6f);
    EXPECT_FLOAT_EQ(head->power, f->GetComponent<Movement>()->power);
}

TEST_F(FighterSetupTest, UndefinedAttackTagKeepsThePreviousTagAndSetUpGoesOn) {
    // The raw string needs the json delimiter because the part name "2Quad_Hand_Left (1)" contains
    // a bracket followed by a quote, which would end a plain raw string early.
    GameObject* f = build(R"json({"objects": [
        {"name": "GUI", "components": [{"type": "LevelScreens"}]},
        {"template": "fighters/Brawler", "name": "Odd", "overrides": {
            "2Quad_Hand_Left (1)": {"components": [{"type": "BodyPart", "nameTagAttack": "Strike"}]}}}]})json");
    ASSERT_NE(f, nullptr);
    GameObject& fighterRoot = *scene().Find("Odd");
    GameObject& fist = part(fighterRoot, "2Quad_Hand_Left (1)");
    auto* swap = fist.GetComponent<BodyPart>();
    EXPECT_EQ(fist.tag(), "Untagged");  // kept its previous tag
    // The fist still counts as a striking part although its attack tag could not be applied.
    EXPECT_FALSE(swap->isHit);
    EXPECT_EQ(swap->nameTag, "HAND");  // the rest of the set-up ran
    EXPECT_FLOAT_EQ(swap->fixedJoint2D->dampingRatio, 1);
    EXPECT_FLOAT_EQ(swap->rg2d->inertia(), 0.31f);
}

TEST_F(FighterSetupTest, MissingSetupPieceStopsThatPartOnly) {
    // A fighter built by hand with a Movement but no FighterSetup, so the part's set-up gets as
    // far as copying the power of 50 and then stops.
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens"}]},
        {"name": "Lonely", "components": [{"type": "Movement", "power": 50}], "children": [
            {"name": "2Quad_NECT (2)_1_top", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
                {"type": "BodyPart", "nameTag": "BODY"}]}]}]})");
    auto* swap = scene().Find("/Lonely/2Quad_NECT (2)_1_top")->GetComponent<BodyPart>();
    EXPECT_TRUE(Log::contains("no FighterSetup on the fighter"));
    EXPECT_FLOAT_EQ(swap->power, 50);   // steps before the missing piece ran
    EXPECT_FALSE(swap->isHit);          // the tagging after it did not
}

TEST_F(FighterSetupTest, FirstUpdateSetUpRunsOnceUntilOffCalls) {
    GameObject* f = fighter("Brawler");
    frames(1);
    auto* head = part(*f, "HeadPlayer").GetComponent<BodyPart>();
    Color seen = head->spr.front()->color;
    // Black serves as a marker: if the set-up ran again it would repaint the sprite, so a sprite
    // that stays black proves the guard held.
    head->spr.front()->color = Color::black();
    head->firstUpdateSetup();  // guarded by callStart: nothing happens
    EXPECT_EQ(head->spr.front()->color, Color::black());
    // Lifts the guard, so the next call paints the sprite back to the colour seen after the first
    // update.
    head->offCalls();
    head->firstUpdateSetup();
    EXPECT_EQ(head->spr.front()->color, seen);
}
