// A fight's hits and deaths reach the slow motion and the follow camera.
#include "support/FighterFixture.h"
#include "camera/CameraScript.h"
#include "camera/SlowMotionScript.h"
#include "fighter/SwapColorOnHit.h"
#include "match/HealthScript.h"
#include "platform/core/Time.h"
#include "state/JoystickHold.h"
#include "state/BadLogic.h"

using namespace flail;
using namespace flail::test;

class FightTimeTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        BadLogic::pause = BadLogic::win = BadLogic::lose = false;
        JoystickHold::held = true;  // enemies take damage only while the stick is held
        player = fighter("Player", {-10, -15});
        enemy = fighter("Brawler", {10, -15});
        build(R"({"objects": [
            {"name": "EnemiesManager", "components": [{"type": "EnemiesManager"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
              {"type": "Camera"}, {"type": "CameraScript", "enemiesManager": "/EnemiesManager"},
              {"type": "SlowMotionScript", "timeScale": 0.8, "ortgSizeNormal": 16}]}]})");
        frames(1);
        slow = SlowMotionScript::Instance;
        follow = CameraScript::Instance;
        ASSERT_TRUE(slow && follow);
        // The countdown is over.
        slow->camstart = false;
        slow->restoreTimeScale();
        frames(2);
    }
    HealthScript& healthOf(GameObject* f) { return *f->GetComponent<HealthScript>(); }

    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
    SlowMotionScript* slow = nullptr;
    CameraScript* follow = nullptr;
};

TEST_F(FightTimeTest, ADamagingHitSlowsTimeAndThePhysicsStep) {
    ASSERT_FALSE(slow->slowOnHit);
    JoystickHold::held = true;
    healthOf(enemy).swapColorOnHits.front()->changeHealth(1);
    EXPECT_EQ(healthOf(enemy).dame, 1);
    EXPECT_TRUE(slow->slowOnHit);
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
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
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_FALSE(follow->enemiesTrans[0]);
    frames(1);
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
    ASSERT_FALSE(follow->styleA);
    healthOf(player).RevivePlayer();
    frames(40);
    EXPECT_TRUE(follow->styleA);
}
