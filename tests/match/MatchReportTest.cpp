// The run report's share of fight time the player's fighter spends in the
// air: no body part on the floor or the ceiling.
#include "support/FighterFixture.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "state/BadLogic.h"

using namespace flail;
using namespace flail::test;

class AirborneShareTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        BadLogic::win = BadLogic::lose = false;
        watchMatch(*engine);
        ASSERT_TRUE(engine->loadScene("Classic_1"));
        // The player alone in the arena, moved by nothing but the world.
        scene().Find("Enemy")->SetActive(false);
        player = scene().FindWithTag("Player");
        gravity = Physics2D::gravity();
    }
    void TearDown() override {
        Physics2D::setGravity(gravity);
        BadLogic::win = BadLogic::lose = false;
        FighterTest::TearDown();
    }
    void seconds(float s) { frames(int(s * 60)); }
    nlohmann::json share() { return Application::report()["airborneShare"]; }

    GameObject* player = nullptr;
    Vector2 gravity;
};

TEST_F(AirborneShareTest, AFighterStandingOnTheFloorIsNeverAirborne) {
    frames(30);
    EXPECT_TRUE(share().is_null());  // the level starts paused: no fight time yet
    startFight();
    seconds(3);
    ASSERT_TRUE(share().is_number());
    EXPECT_LT(share().get<double>(), 0.1);  // the first steps of settling onto it
}

TEST_F(AirborneShareTest, FloatingCountsUntilTheFighterLandsAndStopsWhenTheLevelIsDecided) {
    Physics2D::setGravity({0, 0});
    player->transform().setPosition({0, -5, 0});
    startFight();
    seconds(2);
    EXPECT_GT(share().get<double>(), 0.98);
    // Let go: it falls to the floor and lies there.
    Physics2D::setGravity(gravity);
    seconds(8);
    double landed = share().get<double>();
    EXPECT_GT(landed, 0.2);
    EXPECT_LT(landed, 0.5);
    // The ceiling counts as the floor does: above the middle line the fighter
    // falls upwards and lies there.
    player->transform().setPosition({0, 20, 0});
    seconds(8);
    EXPECT_LT(share().get<double>(), landed - 0.05);
    // Decided: time no longer counts, whatever the fighter does.
    double atEnd = share().get<double>();
    BadLogic::lose = true;
    player->transform().setPosition({0, -5, 0});
    seconds(2);
    EXPECT_DOUBLE_EQ(share().get<double>(), atEnd);
}
