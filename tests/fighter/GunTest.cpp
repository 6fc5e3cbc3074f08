// Guns and their bullets: the shot interval, the recoil, the MAC10's burst,
// the pool, and every way a bullet comes back to it.
#include "fighter/Bullet.h"
#include "fighter/BulletPool.h"
#include "fighter/Gun.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "state/JoystickHold.h"
#include "state/SettingsKeys.h"
#include "support/WeaponFixture.h"

using namespace flail;
using namespace flail::test;

class GunTest : public WeaponTest {
protected:
    BulletPool& pool(int size) {
        build(R"({"objects": [{"template": "weapons/BulletPool", "components": [
            {"type": "BulletPool", "numberBullet": )" + std::to_string(size) + "}]}]}");
        frames(1);
        return *BulletPool::Instance;
    }
    // A gun welded to a body that hangs still in the air, held for the player's side.
    Gun& mountedGun(const char* kind, Vector2 at = {0, 0}) {
        GameObject* mount = build(R"({"objects": [{"name": "Mount", "position": [)" + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) + R"(], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}]}]})");
        MeleeWeapon& gun = weapon(kind, at);
        frames(1);
        gun.SetupStick(mount->GetComponent<Rigidbody2D>(), {at.x, at.y, 0}, "Player1", true, nullptr, nullptr, nullptr,
                       false);
        return *gun.GetComponent<Gun>();
    }
    static int fired() { return BulletPool::stats.fired; }
    // One bullet of the pool, fired from `from` along `direction`.
    GameObject& shoot(BulletPool& p, Vector2 from, Vector2 direction) {
        size_t next = 0;
        while (next < p.go.size() && p.go[next]->activeSelf()) ++next;
        if (next == p.go.size()) throw std::runtime_error("the pool is spent");
        p._ChooseBullet({from.x, from.y, 0}, {direction.x, direction.y, 0});
        EXPECT_TRUE(p.go[next]->activeSelf());
        return *p.go[next];
    }
};

TEST_F(GunTest, AHeldGunStartsOneShotEachIntervalAndItsBulletLeavesNineTenthsLater) {
    pool(8);
    Gun& gun = mountedGun("Pistol");
    EXPECT_GE(gun.timeShoot, 1.2f);
    EXPECT_LE(gun.timeShoot, 1.6f);
    gun.timeShoot = 1.25f;
    seconds(1.3f);       // one interval passed
    gun.Stick->resetStick();  // let go: the shot under way still leaves
    seconds(0.7f);       // 2.0 s: the shot began at 1.25 s, its bullet is not out yet
    EXPECT_EQ(fired(), 0);
    seconds(0.3f);       // 2.3 s
    EXPECT_EQ(fired(), 1);
    seconds(5);          // a free gun never fires
    EXPECT_EQ(fired(), 1);
}

TEST_F(GunTest, AShotKicksTheGunForwardThenBackAsItFires) {
    pool(8);
    GameObject& player = fighterAt("Player", {0, 0});
    MeleeWeapon& pistol = weapon("Pistol");
    frames(1);
    arm(player, pistol);
    auto& gun = *pistol.GetComponent<Gun>();
    gun.timeShoot = 0.5f;
    BodyPart& holder = hand(player);
    // Up to the frame the shot begins.
    for (int i = 0; i < 120 && !(gun.timer == 0 && Time::time() > 0.4f); ++i) frames(1);
    ASSERT_EQ(gun.timer, 0);
    auto backward = [&] {
        return (Vector2(gun.posDirectionAdForce->position()) - Vector2(gun.transform().position())).normalized();
    };
    auto along = [&](Vector2 axis) { return pistol.rg2d->velocity().x * axis.x + pistol.rg2d->velocity().y * axis.y; };
    Vector2 axis = backward();
    float before = along(axis);
    EXPECT_TRUE(holder.delayAddForce);  // the hand is pushed with it
    frames(1);
    EXPECT_LT(along(axis) - before, -5);  // wound forward first
    for (int i = 0; i < 120 && gun.sprMuzzle && !gun.sprMuzzle->gameObject().activeSelf(); ++i) frames(1);
    axis = backward();
    before = along(axis);
    frames(1);
    EXPECT_GT(along(axis) - before, 2.5f);  // then kicked back as the muzzle flashes
}

TEST_F(GunTest, AMac10FiresThreeBulletsATenthApartAndAFullPoolSkipsTheRest) {
    pool(2);
    Gun& gun = mountedGun("MAC10");
    gun.timeShoot = 0.5f;
    seconds(0.52f + 0.9f + 0.02f);  // the sequence's first bullet
    EXPECT_EQ(fired(), 1);
    seconds(0.1f);
    EXPECT_EQ(fired(), 2);
    seconds(0.1f);
    EXPECT_EQ(fired(), 2);  // both bullets in flight: the third is not fired
    EXPECT_EQ(BulletPool::stats.skipped, 1);
}

TEST_F(GunTest, ThePoolHandsOutTheFirstIdleBulletInOrder) {
    BulletPool& p = pool(3);
    ASSERT_EQ(p.go.size(), 3u);
    for (auto& b : p.go) EXPECT_FALSE(b->activeSelf());
    shoot(p, {0, 0}, {1, 0});
    shoot(p, {0, 2}, {1, 0});
    EXPECT_TRUE(p.go[0]->activeSelf() && p.go[1]->activeSelf());
    EXPECT_FALSE(p.go[2]->activeSelf());
    p.go[0]->SetActive(false);
    GameObject& again = shoot(p, {0, 4}, {0, 1});
    EXPECT_EQ(&again, p.go[0].get());
    EXPECT_NEAR(again.transform().rotation(), 90, 1e-3);  // turned along its direction
}

TEST_F(GunTest, ABulletThatHitsAPartIsSpentButAShieldedPartKeepsIt) {
    BulletPool& p = pool(4);
    GameObject& enemy = fighterAt("Brawler", {0, 0});
    frames(1);
    JoystickHold::held = true;
    GameObject& torso = part(enemy, "2Quad_NECT (2)_1_top");
    Vector2 t(torso.transform().position());
    GameObject& bullet = shoot(p, t + Vector2{-4, 0}, {1, 0});
    seconds(0.3f);
    EXPECT_GE(health(enemy).damage, 1);
    EXPECT_FALSE(bullet.activeSelf());  // back in the pool

    seconds(1);
    BodyPart& head = *part(enemy, "HeadPlayer").GetComponent<BodyPart>();
    GameObject& second = shoot(p, {30, 30}, {1, 0});
    int damage = health(enemy).damage;
    head.shield = true;
    touch(head.gameObject(), second, Vector2(head.transform().position()));
    EXPECT_EQ(health(enemy).damage, damage);
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(GunTest, ABulletThatStruckADroppedWeaponStopsDrivingItself) {
    BulletPool& p = pool(2);
    p.arenaMin = {-100, -100};
    p.arenaMax = {100, 100};
    MeleeWeapon& sword = weapon("Sword", {0, 30});
    sword.rg2d->gravityScale = 0;  // lying still where the bullet meets it
    frames(1);
    GameObject& bullet = shoot(p, {1.35f, 22}, {0, 1});
    auto* body = bullet.GetComponent<Rigidbody2D>();
    seconds(0.05f);
    body->setVelocity({});  // in flight it drives itself on at its speed
    frames(1);
    EXPECT_NEAR(body->velocity().y, 40, 0.5f);
    seconds(0.4f);
    ASSERT_GT(sword.rg2d->velocity().y, 0.f) << "struck";
    ASSERT_TRUE(bullet.activeSelf()) << "a weapon does not spend it";
    body->setVelocity({});
    frames(2);
    EXPECT_LT(body->velocity().magnitude(), 0.5f) << "after striking it drives itself no more";
}

TEST_F(GunTest, AMissedBulletComesBackFromAWallFromOutsideTheArenaAndAfterItsFlight) {
    BulletPool& p = pool(3);
    GameObject& wall = thing("Wall", "platform");
    wall.transform().setPosition({6, 0, 0});
    GameObject& atWall = shoot(p, {0, 0}, {1, 0});
    GameObject& outward = shoot(p, {50, 20}, {1, 0});
    GameObject& nowhere = shoot(p, {-20, 10}, {0, 1});  // up into an arena without a ceiling
    p.arenaMax = {51.5f, 200};
    seconds(0.3f);
    EXPECT_FALSE(atWall.activeSelf());
    EXPECT_FALSE(outward.activeSelf());
    EXPECT_TRUE(nowhere.activeSelf());
    seconds(3);
    EXPECT_FALSE(nowhere.activeSelf());
    EXPECT_EQ(p.inFlight(), 0);
}

TEST_F(GunTest, AGunFiresOnForAWholeMinute) {
    pool(4);
    // Aimed into empty air: nothing stops its bullets but their flight time.
    Gun& gun = mountedGun("Pistol", {0, 20});
    BulletPool::Instance->arenaMin = {-1000, -1000};
    BulletPool::Instance->arenaMax = {1000, 1000};
    seconds(60);
    EXPECT_GE(fired(), int(60 / 1.6f) - 1);
    EXPECT_EQ(BulletPool::stats.skipped, 0);
    EXPECT_LE(BulletPool::stats.peakInFlight, 4);
    EXPECT_TRUE(gun.Stick->used);
}

TEST_F(GunTest, TheShotSoundFollowsTheSoundOption) {
    PlayerPrefs::SetInt(Keys::SOUND, 0);
    EXPECT_TRUE(pool(1).ad->mute);
    PlayerPrefs::SetInt(Keys::SOUND, 1);
    build(R"({"objects": [{"template": "weapons/BulletPool", "name": "Second"}]})");
    frames(1);
    EXPECT_FALSE(BulletPool::Instance->ad->mute);
}
