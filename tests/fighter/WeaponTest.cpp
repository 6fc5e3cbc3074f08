// Melee weapons in fighters' hands: taking up, the weld and its break, the
// weapon layers, hits through the struck part, the ground and weapon-on-weapon
// pushes, the automatic swing, and dropping at death.
#include <cmath>

#include "fighter/Movement.h"
#include "fighter/WeaponBackToArena.h"
#include "fighter/WeaponSwingTrigger.h"
#include "app/Game.h"
#include "platform/app/Application.h"
#include "platform/data/Project.h"
#include "platform/ui/Joystick.h"
#include "support/WeaponFixture.h"
#include "state/JoystickHold.h"

using namespace flail;
using namespace flail::test;

namespace {
int layer(const char* name) { return LayerMask::NameToLayer(name); }
// Reads the collision table, which is kept per pair of layers and not per object. A take-up or
// drop that changes a pair therefore changes it for everything on those two layers.
bool ignored(const char* a, const char* b) { return Physics2D::GetIgnoreLayerCollision(layer(a), layer(b)); }
}  // namespace

// Nothing here goes through arm(): the weapons are placed and frames are run, so the take-up has
// to come from the contact itself. The sword lies half a unit beside the head, the dagger exactly
// on the hand's WeaponPoint.
TEST_F(WeaponTest, OnlyAHandTakesUpAWeaponByTouchingIt) {
    GameObject& player = fighterAt("Player", {0, 0});
    frames(1);
    // Against the head, away from both hands: nothing.
    Vector2 head(part(player, "HeadPlayer").transform().position());
    MeleeWeapon& sword = weapon("Sword", {head.x + 0.5f, head.y});
    frames(3);
    EXPECT_FALSE(sword.used);
    EXPECT_EQ(sword.transform().parent(), nullptr);
    // At the hand: welded there.
    Vector3 point = hand(player).transform().Find("WeaponPoint")->position();
    MeleeWeapon& dagger = weapon("Dagger", {point.x, point.y});
    frames(2);
    ASSERT_TRUE(dagger.used);
    PickUpWeapon* holder = dagger.pickUp;
    // The hold is recorded on both objects, and the checks below compare the two: the weapon's
    // parent and its joint's connected body must both belong to the hand that `pickUp` names.
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(dagger.transform().parent(), &holder->transform());
    EXPECT_TRUE(dagger.fixedJoint2D->enabled());
    EXPECT_EQ(dagger.fixedJoint2D->connectedBody.get(), holder->rg2d.get());
    EXPECT_TRUE(dagger.ofPlayer);
    EXPECT_EQ(dagger.gameObject().layer(), layer("WeaponPlayer"));
}

TEST_F(WeaponTest, AHeldWeaponStaysWithItsHolderAndAHoldingHandTakesNoOther) {
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    GameObject& player = fighterAt("Player", {20, 0});
    MeleeWeapon& sword = weapon("Sword");
    MeleeWeapon& stick = weapon("Stick", {10, 10});
    frames(1);
    arm(enemy, sword);
    ASSERT_TRUE(sword.used);
    // The sword is still welded to the enemy's hand, so the refusal must leave all of its state
    // alone: the player's hand stays free, the parent stays the enemy's hand and the side stays
    // the enemy's.
    arm(player, sword);  // held already: not taken
    EXPECT_FALSE(pickUp(player).picked);
    EXPECT_EQ(sword.transform().parent(), &hand(enemy).transform());
    EXPECT_FALSE(sword.ofPlayer);

    arm(enemy, stick);  // the hand is full
    EXPECT_FALSE(stick.used);
    // The drop empties the hand but starts its release time. The stick is refused straight after
    // it for that reason, and no longer because the hand is full.
    sword.resetStick();
    arm(enemy, stick);  // two real seconds after a drop before the next
    EXPECT_FALSE(stick.used);
    // A little over the two seconds, so that frame rounding cannot leave the hand still releasing.
    seconds(2.1f);
    arm(enemy, stick);
    EXPECT_TRUE(stick.used);
}

TEST_F(WeaponTest, ADeadFighterTakesUpNothing) {
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    // Only the flag is set, with no damage dealt. The fighter is still whole and its hand still in
    // reach, so the refusal can come from nothing but the flag.
    health(enemy).deathed = true;
    arm(enemy, sword);
    EXPECT_FALSE(sword.used);
}

TEST_F(WeaponTest, TheWeldBreaksUnderForceAndTheWeaponDropsWithAPushOnItsHolder) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    arm(player, sword);
    ASSERT_TRUE(sword.used);
    // A blow the weld takes.
    sword.rg2d->AddForce({0, 300});
    // Three frames are 0.05 seconds, enough for the physics to step and for the joint to weigh the
    // force against its limit. A check straight after AddForce would see no change in either case.
    frames(3);
    EXPECT_TRUE(sword.used);
    EXPECT_FALSE(player.GetComponent<Movement>()->isAdded);
    // One it does not.
    sword.rg2d->AddForce({0, 400000});
    frames(3);
    EXPECT_FALSE(sword.used);
    EXPECT_EQ(sword.transform().parent(), nullptr);
    EXPECT_EQ(sword.gameObject().layer(), 0);
    // A joint that breaks is normally destroyed by the physics. The weapon must nevertheless end
    // up with a usable one, switched off and with its limit of 3000, or it could not be welded to
    // a hand again.
    ASSERT_TRUE(sword.fixedJoint2D);
    EXPECT_FALSE(sword.fixedJoint2D->enabled());
    EXPECT_FLOAT_EQ(sword.fixedJoint2D->breakForce, 3000);
    EXPECT_TRUE(player.GetComponent<Movement>()->isAdded);  // the drop's push on the holder
    // `used` on the weapon and `picked` on the hand part ways here: the weapon is free at once,
    // while the hand counts as occupied until its two seconds are over.
    EXPECT_TRUE(pickUp(player).picked);  // releasing
    seconds(2.1f);
    EXPECT_FALSE(pickUp(player).picked);
}

TEST_F(WeaponTest, TakingUpSwitchesTheSideWeaponLayerAndDroppingSwitchesItBack) {
    GameObject& player = fighterAt("Player", {0, 0});
    GameObject& enemy = fighterAt("Brawler", {20, 0});
    MeleeWeapon& sword = weapon("Sword");
    MeleeWeapon& stick = weapon("Stick", {10, 10});
    frames(1);
    // The starting state is asserted because the table is shared: were the pair ignored already,
    // the check after the take-up would pass without the take-up having done anything.
    ASSERT_FALSE(ignored("Player1", "WeaponPlayer"));
    arm(player, sword);
    arm(enemy, stick);
    EXPECT_TRUE(ignored("Player1", "WeaponPlayer"));   // off the holder's own body
    EXPECT_TRUE(ignored("WeaponPlayer", "LIMIT"));
    EXPECT_TRUE(ignored("Enemy1", "WeaponEnemy"));
    EXPECT_FALSE(ignored("Player1", "WeaponEnemy"));   // but the other side's weapons hit it
    EXPECT_EQ(stick.gameObject().layer(), layer("WeaponEnemy"));
    // Only the player's weapon is dropped, so only the player's pairs are checked for going back.
    // The weapon returns to layer 0, but `ofPlayer` stays true, so that flag alone does not tell
    // whether a weapon is held.
    sword.resetStick();
    EXPECT_FALSE(ignored("Player1", "WeaponPlayer"));
    EXPECT_FALSE(ignored("WeaponPlayer", "LIMIT"));
    EXPECT_EQ(sword.gameObject().layer(), 0);
    EXPECT_TRUE(sword.ofPlayer);  // a drop keeps the side
}

// Both weapons share the WeaponPlayer layer, hence one entry in the collision table. The first
// drop must leave the entry set and only the last may clear it; clearing it at each drop would let
// the nunchaku collide with its own holder.
TEST_F(WeaponTest, DroppingOneOfTwoHeldWeaponsKeepsTheOtherOffItsHolder) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    MeleeWeapon& nunchaku = weapon("Nunchaku", {10, 10});
    frames(1);
    arm(player, sword);
    // The nunchaku has to go to a hand that is still free, since a holding hand refuses a second
    // weapon. The assertion below makes sure that both really are held.
    arm(player, nunchaku, true);
    ASSERT_TRUE(sword.used && nunchaku.used);
    sword.resetStick();
    EXPECT_TRUE(ignored("Player1", "WeaponPlayer")) << "the nunchaku is still held";
    EXPECT_TRUE(ignored("WeaponPlayer", "LIMIT"));
    nunchaku.resetStick();
    EXPECT_FALSE(ignored("Player1", "WeaponPlayer"));
    EXPECT_FALSE(ignored("WeaponPlayer", "LIMIT"));
}

TEST_F(WeaponTest, AHeldAxeBladeCutsTheOtherSideOnlyAndIsHarmlessOnceDropped) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& axe = weapon("Axe");
    frames(1);
    // The blade is a child object with a tag and a layer of its own, apart from those of the axe.
    // Take-up and drop must switch both: the tag makes it a hazard, the layer decides whom it can
    // meet.
    GameObject& blade = axe.transform().Find("AxeCollider")->gameObject();
    EXPECT_EQ(blade.tag(), "Untagged");
    arm(player, axe);
    EXPECT_EQ(blade.tag(), "SPIKES");
    EXPECT_EQ(blade.layer(), layer("SAWofPLAYER"));
    EXPECT_TRUE(ignored("SAWofPLAYER", "Player1"));
    EXPECT_FALSE(ignored("SAWofPLAYER", "Enemy1"));
    // No enemy is in this scene, so the enemy side's pair must hold without an enemy ever having
    // taken up an axe.
    EXPECT_TRUE(ignored("AXEofE", "Enemy3"));
    axe.resetStick();
    EXPECT_EQ(blade.tag(), "Untagged");
    EXPECT_EQ(blade.layer(), layer("Axe"));
}

TEST_F(WeaponTest, AnAxeJustTakenUpNeverHurtsItsOwnSide) {
    // Reports of the step in which the hand took it up come after the take-up,
    // with the blade already a hazard of its holder's side.
    GameObject& player = fighterAt("Player", {0, 0});
    GameObject& enemy = fighterAt("Brawler", {20, 0});
    GameObject& ally = fighterAt("Brawler", {-20, 0});
    JoystickHold::held = true;  // enemies are hurt only while the stick is held
    // Each side holds an axe in turn. In the enemy's round the ally is tested as well, because a
    // blade must spare its whole side and not just the fighter holding it.
    for (GameObject* holder : {&player, &enemy}) {
        SCOPED_TRACE(holder->name);
        MeleeWeapon& axe = weapon("Axe", {60, 10});
        frames(1);
        GameObject& blade = axe.transform().Find("AxeCollider")->gameObject();
        arm(*holder, axe);
        ASSERT_TRUE(axe.used);
        std::vector<GameObject*> ownSide = {holder};
        if (holder == &enemy) ownSide.push_back(&ally);
        for (GameObject* fighter : ownSide) {
            // Damage is compared with its value just before and not with zero, because it carries
            // over between rounds. The player's axe takes the enemy from 0 to 1 in the first
            // round, so in the second the enemy starts at 1 and must stay there.
            int before = health(*fighter).damage;
            for (const char* name : {"2Quad_Hand_Right(1)", "HeadPlayer", "2Quad_NECT (2)_1_top"}) {
                GameObject& struck = part(*fighter, name);
                // touch() delivers the contact report itself, so the ignored layer pairs do not
                // hold it back. The damage code has to refuse a blade of the fighter's own side by
                // itself.
                touch(struck, blade, Vector2(struck.transform().position()));
            }
            EXPECT_EQ(health(*fighter).damage, before) << fighter->name;
        }
        GameObject& other = holder == &player ? enemy : player;
        GameObject& torso = part(other, "2Quad_NECT (2)_1_top");
        int before = health(other).damage;
        touch(torso, blade, Vector2(torso.transform().position()));
        EXPECT_EQ(health(other).damage, before + 1) << "the other side it cuts";
        axe.resetStick();
        Destroy(&axe.gameObject());
        seconds(2.1f);
    }
    // The run report lists every fighter hurt, and none hurt by its own blade.
    nlohmann::json own = Application::report(FlailGame())["ownWeaponDamage"];
    ASSERT_TRUE(own.is_object());
    // Both were cut once by the other side above, so both must be listed. Their entries must still
    // be 0, which shows that the report keeps damage from the other side apart from damage by a
    // fighter's own weapon.
    EXPECT_TRUE(own.contains(player.name) && own.contains(enemy.name)) << own.dump();
    for (auto& [name, points] : own.items()) EXPECT_EQ(points, 0) << name;
}

// --- hits --------------------------------------------------------------------------

class WeaponKindTest : public WeaponTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(WeaponKindTest, HitsTheOtherSideForOneWithItsKindInTheTitle) {
    auto [templateName, kind] = GetParam();
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    GameObject& player = fighterAt("Player", {20, 0});
    MeleeWeapon& w = weapon(templateName);
    frames(1);
    JoystickHold::held = true;
    arm(enemy, w);
    ASSERT_TRUE(w.used);
    // A nunchaku also strikes with its second stick.
    GameObject& striker = w.stickChild ? w.stickChild->gameObject() : w.gameObject();
    frames(1);
    // A free weapon deals no damage, so a second stick that had missed the take-up would look like
    // a fault in the hit. This stops the test before that.
    ASSERT_TRUE(striker.GetComponent<MeleeWeapon>()->used);
    GameObject& torso = part(player, "2Quad_NECT (2)_1_top");
    touch(torso, striker, Vector2(torso.transform().position()) + Vector2{-0.4f, 0});
    EXPECT_EQ(health(player).damage, 1);
    EXPECT_TRUE(striker.GetComponent<MeleeWeapon>()->blockDamage);
    EXPECT_FALSE(torso.transform().GetChild(2)->gameObject().activeSelf());  // no hit mark on the player
    frames(1);
    // The title joins the struck part and the weapon's kind: a Stick on the torso gives "BODY
    // STICK". Comparing the whole list also rules out a second title for the same hit.
    EXPECT_EQ(shownTitles(), std::vector<std::string>{std::string("BODY ") + kind});
    // Its own side it does not hurt.
    frames(30);
    GameObject& ownTorso = part(enemy, "2Quad_NECT (2)_1_top");
    touch(ownTorso, striker, Vector2(ownTorso.transform().position()));
    EXPECT_EQ(health(enemy).damage, 0);
}

// The first string is the template to build and also the ending of the test's name, so it must be
// unique and hold only letters, digits or underscores. The second is the word expected in the
// title.
INSTANTIATE_TEST_SUITE_P(Kinds, WeaponKindTest,
                         ::testing::Values(std::pair{"Stick", "STICK"}, std::pair{"Sword", "SWORD"},
                                           std::pair{"Dagger", "DAGGER"}, std::pair{"Baton", "BATON"},
                                           std::pair{"Nunchaku", "NUNCHAKU"}, std::pair{"Axe", "AXE"},
                                           std::pair{"Pistol", "PISTOL"}, std::pair{"MAC10", "MAC10"}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(WeaponTest, AWeaponHitsOnceUntilAQuarterSecondPassesWithoutAHit) {
    GameObject& player = fighterAt("Player", {0, 0});
    GameObject& enemy = fighterAt("Brawler", {20, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    JoystickHold::held = true;
    arm(player, sword);
    GameObject& head = part(enemy, "HeadPlayer");
    GameObject& torso = part(enemy, "2Quad_NECT (2)_1_top");
    touch(head, sword.gameObject(), Vector2(head.transform().position()));
    EXPECT_EQ(health(enemy).damage, 1);  // a weapon deals one, on heads too
    EXPECT_TRUE(head.transform().GetChild(2)->gameObject().activeSelf());  // hit mark on an enemy
    // The lock belongs to the weapon and not to the struck part, so moving from head to torso
    // within it adds nothing.
    touch(torso, sword.gameObject(), Vector2(torso.transform().position()));
    EXPECT_EQ(health(enemy).damage, 1);
    // No time has passed since the hit, so two quarter seconds now run one after the other. At
    // 0.35 seconds the first is over but the lock still holds; at 0.6 seconds both are over and it
    // is released.
    sword.resetBlockDamage();  // another hit during the lock keeps it for another quarter second
    seconds(0.35f);
    EXPECT_TRUE(sword.blockDamage);
    seconds(0.25f);
    EXPECT_FALSE(sword.blockDamage);
    touch(torso, sword.gameObject(), Vector2(torso.transform().position()));
    EXPECT_EQ(health(enemy).damage, 2);
}

TEST_F(WeaponTest, AFreeWeaponHurtsNobody) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    GameObject& torso = part(player, "2Quad_NECT (2)_1_top");
    // The sword never went through arm(), so it is on nobody's side and the contact alone must not
    // count as a hit.
    touch(torso, sword.gameObject(), Vector2(torso.transform().position()));
    EXPECT_EQ(health(player).damage, 0);
}

// --- pushes ------------------------------------------------------------------------

TEST_F(WeaponTest, AHeldWeaponOnTheGroundPushesItsHolderAtMostOnceASecond) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    GameObject& ground = thing("Ground", "platform");
    frames(1);
    arm(player, sword);
    auto& mover = *player.GetComponent<Movement>();
    Vector2 below = Vector2(sword.transform().position()) + Vector2{0, -0.3f};
    touch(sword.gameObject(), ground, below);
    EXPECT_TRUE(mover.addForceFixAI);  // the half push
    // The half push has a lock of its own of half a second. Waiting until that is over means that
    // a refusal of the next touch can only come from the weapon's limit of one push a second.
    seconds(0.6f);
    ASSERT_FALSE(mover.addForceFixAI);
    touch(sword.gameObject(), ground, below);
    EXPECT_FALSE(mover.addForceFixAI);
    seconds(0.5f);
    // By now 1.1 seconds have passed since the first push, so the ground would push again. The
    // swing starts a new second, and only after another 1.1 seconds does the same touch get
    // through.
    sword.attack_Stick({1, 0}, below);  // none in the second after a swing either
    touch(sword.gameObject(), ground, below);
    EXPECT_FALSE(mover.addForceFixAI);
    seconds(1.1f);
    touch(sword.gameObject(), ground, below);
    EXPECT_TRUE(mover.addForceFixAI);
}

TEST_F(WeaponTest, TwoHeldWeaponsMeetingSwingBackOnceASecond) {
    // Far apart, so that neither weapon meets the other fighter's zone.
    GameObject& player = fighterAt("Player", {0, 0});
    GameObject& enemy = fighterAt("Brawler", {60, 0});
    MeleeWeapon& sword = weapon("Sword");
    MeleeWeapon& axe = weapon("Axe", {60, 10});
    frames(1);
    arm(player, sword);
    arm(enemy, axe);
    frames(10);
    Vector2 at(sword.transform().position());
    auto speedAway = [&] { return sword.rg2d->velocity().x; };  // the contact is on the sword's left
    float before = speedAway();
    // The weapons are 60 units apart and the contact is only reported to the sword. Its point lies
    // half a unit to the left, so swinging back from it means gaining speed to the right.
    touch(sword.gameObject(), axe.gameObject(), at + Vector2{-0.5f, 0});
    EXPECT_TRUE(sword.attacked);
    frames(1);
    // The gain is measured against the speed just before the touch, since the sword already moves
    // with its holder.
    EXPECT_GT(speedAway() - before, 20);
    EXPECT_TRUE(sword.contactWeapon);
    seconds(1.1f);
    EXPECT_FALSE(sword.attacked || sword.contactWeapon);
    // A free weapon does not swing back.
    sword.resetStick();
    sword.transform().setPosition({-30, 0, 0});  // away from the player's zone, at which it would swing
    // Lets any swing begun before or during the move run out. `attacked` must be false before the
    // touch, or the last check could not tell a new swing from an old one.
    seconds(1.1f);
    ASSERT_FALSE(sword.attacked);
    touch(sword.gameObject(), axe.gameObject(), Vector2(sword.transform().position()), true);
    EXPECT_FALSE(sword.attacked);
}

TEST_F(WeaponTest, AnOpposingZoneNearAWeaponSwingsItThatWay) {
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    arm(player, sword);
    frames(10);
    auto& swing = *sword.GetComponentInChildren<WeaponSwingTrigger>();
    GameObject& ownZone = thing("OwnZone", "SLOW_PLAYER", true);
    GameObject& enemyZone = thing("EnemyZone", "SLOWTRIGGER", true);
    Vector2 here(swing.transform().position());
    // Both zones lie at the same point, five units to the right, so the tag is the only difference
    // between the two calls. The right side also fixes the expected direction: the swing must
    // raise the sword's x speed.
    ownZone.transform().setPosition({here.x + 5, here.y, 0});
    enemyZone.transform().setPosition({here.x + 5, here.y, 0});
    swing.OnTriggerEnter2D(*ownZone.GetComponent<Collider2D>());
    EXPECT_FALSE(sword.attacked);
    float before = sword.rg2d->velocity().x;
    swing.OnTriggerEnter2D(*enemyZone.GetComponent<Collider2D>());
    EXPECT_TRUE(sword.attacked);
    frames(1);
    EXPECT_GT(sword.rg2d->velocity().x - before, 20);
    // A weapon never held swings at the player's zone.
    MeleeWeapon& stick = weapon("Stick", {30, 30});
    frames(1);
    auto& stickSwing = *stick.GetComponentInChildren<WeaponSwingTrigger>();
    // The same two zones now give the opposite answers, because the weapon reacts as one of the
    // enemies' side. The handler is called directly, so the stick being far from the zones does
    // not matter.
    stickSwing.OnTriggerEnter2D(*enemyZone.GetComponent<Collider2D>());
    EXPECT_FALSE(stick.attacked);
    stickSwing.OnTriggerEnter2D(*ownZone.GetComponent<Collider2D>());
    EXPECT_TRUE(stick.attacked);
}

TEST_F(WeaponTest, AnOpposingAttackPartNearAnArmedHandShovesItsFighterOnlyWhileTheWeaponIsHeld) {
    // The kicker's hands take hits, so other side's attack parts are theirs to react to.
    GameObject& kicker = fighterAt("Kicker", {0, 0});
    MeleeWeapon& sword = weapon("Sword");
    GameObject& fist = thing("Fist", "PlayerAttack", false);
    fist.transform().setPosition({40, 0, 0});
    frames(1);
    BodyPart& h = hand(kicker);
    auto& mover = *kicker.GetComponent<Movement>();
    arm(kicker, sword);
    sword.resetStick();  // dropped: the hand is still releasing
    // Between two time limits: long enough for the push from the drop to release the steering,
    // short enough for the hand's two seconds still to run. The hand thus has `picked` set but no
    // weapon, and `picked` alone must not cause the shove.
    seconds(0.6f);
    ASSERT_TRUE(pickUp(kicker).picked);
    ASSERT_FALSE(mover.isAdded);
    h.OnTriggerStay2D(*fist.GetComponent<Collider2D>());
    EXPECT_FALSE(mover.isAdded);
    // With the 0.6 seconds above this makes 2.6 since the drop, so the hand can take the sword
    // again.
    seconds(2);
    arm(kicker, sword);
    h.OnTriggerStay2D(*fist.GetComponent<Collider2D>());
    EXPECT_TRUE(mover.isAdded);
}

// --- dropping at death -------------------------------------------------------------

TEST_F(WeaponTest, TheHoldersDeathDropsTheWeapon) {
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    // A Ref can be tested after its object is destroyed, where a plain reference would dangle. The
    // check after the corpse is gone relies on that.
    Ref<MeleeWeapon> sword = &weapon("Sword");
    frames(1);
    arm(enemy, *sword);
    // Needed for the kill on the next line: without it the enemy would take no damage and keep its
    // weapon.
    JoystickHold::held = true;
    health(enemy).changeHealth(100);
    frames(10);
    EXPECT_FALSE(sword->used);
    EXPECT_EQ(sword->transform().parent(), nullptr);
    seconds(5);  // the corpse is gone; the weapon is not
    ASSERT_TRUE(sword);
    EXPECT_TRUE(sword->gameObject().activeSelf());
}

TEST_F(WeaponTest, ADyingFighterDropsOnlyTheWeaponItStillHolds) {
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    GameObject& player = fighterAt("Player", {20, 0});
    MeleeWeapon& sword = weapon("Sword");
    frames(1);
    arm(enemy, sword);
    // No frame runs between the drop and the player's take-up, so the enemy's hand is still marked
    // as picked when its owner dies. Death must therefore look at who holds the weapon now, or it
    // would pull the sword out of the player's hand.
    sword.resetStick();  // knocked out of the enemy's hand...
    arm(player, sword);  // ...and taken by the player while the enemy's hand still releases
    ASSERT_TRUE(pickUp(enemy).picked);
    JoystickHold::held = true;
    health(enemy).changeHealth(100);
    frames(10);
    EXPECT_TRUE(sword.used);
    EXPECT_EQ(sword.transform().parent(), &hand(player).transform());
}

TEST_F(WeaponTest, ANunchakuTakenByItsSecondStickIsHeldAndDroppedWhole) {
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    MeleeWeapon& nunchaku = weapon("Nunchaku");
    frames(1);
    MeleeWeapon& second = *nunchaku.stickChild;
    // Only the second stick is brought to the hand, yet the first becomes the hand's child and its
    // recorded weapon. Take-up goes through the first stick, so that one drop frees both.
    arm(enemy, second);
    EXPECT_TRUE(nunchaku.used);
    EXPECT_EQ(nunchaku.transform().parent(), &hand(enemy).transform());
    EXPECT_EQ(pickUp(enemy).stickWeapon.get(), &nunchaku);
    // Longer than the release time. The two seconds run from a drop and not from a take-up, so a
    // hand that still holds must not be freed by them.
    seconds(2.5f);
    EXPECT_TRUE(pickUp(enemy).picked);  // no release while it is held
    JoystickHold::held = true;
    health(enemy).changeHealth(100);
    frames(10);
    EXPECT_FALSE(nunchaku.used);
    EXPECT_FALSE(second.used);
}

TEST_F(WeaponTest, ABrokenNunchakuLinkIsRemadeOnceAsItWas) {
    MeleeWeapon& nunchaku = weapon("Nunchaku");
    frames(2);  // the physics has built the link
    MeleeWeapon& second = *nunchaku.stickChild;
    FixedJoint2D* original = second.GetComponent<FixedJoint2D>();
    // As the physics made it: the link's point on the first stick is worked out from the pose.
    struct Link {
        Vector2 anchor, connectedAnchor;
        float frequency, dampingRatio, breakForce;
        bool enableCollision;
    } made{original->anchor, original->connectedAnchor, original->frequency, original->dampingRatio,
           original->breakForce, original->enableCollision};
    // Guards the comparison further down: with a zero anchor, a remade joint that was simply left
    // at its default would pass as well.
    ASSERT_NE(made.connectedAnchor, Vector2{}) << "the link hangs at the first stick's end";
    Destroy(original);  // as the physics does with a broken joint
    frames(5);
    auto joints = second.gameObject().GetComponents<FixedJoint2D>();
    // Exactly one: the broken joint is gone and a single new one has taken its place.
    ASSERT_EQ(joints.size(), 1u);
    const FixedJoint2D& remade = *joints[0];
    EXPECT_EQ(remade.connectedBody.get(), nunchaku.rg2d.get());
    EXPECT_EQ(remade.anchor, made.anchor);
    EXPECT_EQ(remade.connectedAnchor, made.connectedAnchor);
    EXPECT_FLOAT_EQ(remade.frequency, made.frequency);
    EXPECT_FLOAT_EQ(remade.dampingRatio, made.dampingRatio);
    EXPECT_FLOAT_EQ(remade.breakForce, made.breakForce);
    EXPECT_EQ(remade.enableCollision, made.enableCollision);
    // Counted again after half a second, so that a repair repeated every frame would show up as a
    // pile of joints.
    frames(30);
    EXPECT_EQ(second.gameObject().GetComponents<FixedJoint2D>().size(), 1u);
    // The second stick hangs from the first one's end, not from its grip.
    Vector2 link(second.transform().TransformPoint(made.anchor));
    Vector2 end(nunchaku.transform().TransformPoint(made.connectedAnchor));
    EXPECT_LT((link - end).magnitude(), 0.1f);
}

// --- back onto the floor ----------------------------------------------------------

TEST_F(WeaponTest, AWeaponOutsideTheArenaIsBroughtBackAndAHeldOneDroppedFirst) {
    build(R"({"objects": [{"name": "CheckOut", "components": [{"type": "WeaponBackToArena",
        "arenaMin": [-50, -27], "arenaMax": [50, 27], "backAt": [0, -24]}]}]})");
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& sword = weapon("Sword", {10, 0});
    MeleeWeapon& stick = weapon("Stick", {20, 0});
    frames(2);
    // The stick becomes a child of the player's hand, so moving the player below carries it out of
    // the arena too, far under the lower edge at -27.
    arm(player, stick);
    sword.transform().setPosition({70, -40, 0});  // through a wall
    player.transform().setPosition({0, -60, 0});  // and the stick's holder through the floor
    frames(3);
    for (MeleeWeapon* w : {&sword, &stick}) {
        SCOPED_TRACE(w->name());
        EXPECT_FALSE(w->used);
        EXPECT_NEAR(w->transform().position().x, 0, 0.5f);
        EXPECT_NEAR(w->transform().position().y, -24, 0.5f);
    }
    // The count is shared by all objects of the class. Two means that each weapon was counted
    // once, although several frames ran after they left.
    EXPECT_EQ(WeaponBackToArena::checkedOut, 2);
}
