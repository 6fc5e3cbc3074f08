// A fight's hits and deaths reach the slow motion and the follow camera.
#include "camera/FollowCamera.h"
#include "camera/SlowMotion.h"
#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"
#include "state/JoystickHold.h"

using namespace flail;
using namespace flail::test;

// Lets a player and a brawler take damage, die or revive through their Health, and checks what
// reaches the time scale, the physics step and the follow camera. SetUp builds both fighters, then
// the roster and camera, and ends the countdown so that each test starts from the level's running
// speed.
class FightTimeTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // These flags are static and keep their values from one test to the next.
        MatchFlags::pause = MatchFlags::win = MatchFlags::lose = false;
        JoystickHold::held = true;  // enemies take damage only while the stick is held
        player = fighter("Player", {-10, -15});
        enemy = fighter("Brawler", {10, -15});
        build(R"({"objects": [
            {"name": "Roster", "components": [{"type": "Roster"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
              {"type": "Camera"}, {"type": "FollowCamera", "roster": "/Roster"},
              {"type": "SlowMotion", "timeScale": 0.8, "orthoSizeNormal": 16}]}]})");
        frames(1);
        slow = SlowMotion::Instance;
        follow = FollowCamera::Instance;
        ASSERT_TRUE(slow && follow);
        // The countdown is over.
        slow->camstart = false;
        slow->restoreTimeScale();
        frames(2);
    }
    Health& healthOf(GameObject* f) { return *f->GetComponent<Health>(); }

    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
    SlowMotion* slow = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FightTimeTest, ADamagingHitSlowsTimeAndThePhysicsStep) {
    ASSERT_FALSE(slow->slowOnHit);
    JoystickHold::held = true;
    // The hit enters at a body part, while the damage is read from the fighter's Health.
    healthOf(enemy).bodyParts.front()->changeHealth(1);
    EXPECT_EQ(healthOf(enemy).damage, 1);
    EXPECT_TRUE(slow->slowOnHit);
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    // The physics step keeps to 0.02 of the time scale: 0.05 gives 0.001 here, and 0.8 gives 0.016
    // once the slow motion is over.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    frames(20);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
}

TEST_F(FightTimeTest, ADeathStopsTimeForAFrameAndLeavesTheCamerasTargets) {
    ASSERT_EQ(follow->enemiesTrans.size(), 1u);
    ASSERT_TRUE(follow->enemiesTrans[0]);
    JoystickHold::held = true;
    healthOf(enemy).changeHealth(1000);
    ASSERT_TRUE(healthOf(enemy).deathed);
    // The stop and the emptied camera slot are checked before a frame runs, so both must happen
    // inside the changeHealth call.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_FALSE(follow->enemiesTrans[0]);
    frames(1);
    // One frame later the stop has given way to the same 0.05 as after a plain hit.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    frames(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
}

TEST_F(FightTimeTest, ARevivedPlayerIsFramedWithAGlide) {
    // Everybody still, so that the level-start glide can catch up and end.
    slow->stopcam = true;
    Time::setTimeScale(0);
    frames(150);
    // The level start sets styleA too, so without this check the last one could pass with no glide
    // from the revival.
    ASSERT_FALSE(follow->styleA);
    healthOf(player).RevivePlayer();
    frames(40);
    EXPECT_TRUE(follow->styleA);
}
