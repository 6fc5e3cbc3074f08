// The run report's share of fight time the player's fighter spends in the
// air: no body part on the floor or the ceiling.
#include "fighter/Health.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"
#include "app/Game.h"

using namespace flail;
using namespace flail::test;

class MatchReportTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::win = MatchFlags::lose = false;
        watchMatch(*engine);
        ASSERT_TRUE(engine->loadScene("Classic_1"));
        // The player alone in the arena, moved by nothing but the world.
        scene().Find("Enemy")->SetActive(false);
        player = scene().FindWithTag("Player");
        gravity = Physics2D::gravity();
    }
    void TearDown() override {
        Physics2D::setGravity(gravity);
        MatchFlags::win = MatchFlags::lose = false;
        FighterTest::TearDown();
    }
    void seconds(float s) { frames(int(s * 60)); }
    nlohmann::json share() { return Application::report(FlailGame{})["airborneShare"]; }
    // The fighter floating still, and a block `height` over the floor, to one side.
    GameObject* blockOverTheFloor(float height) {
        Physics2D::setGravity({0, 0});
        player->transform().setPosition({0, -5, 0});
        floor = scene().Find("Floor");
        floorBox = floor ? floor->GetComponent<BoxCollider2D>() : nullptr;
        if (!floorBox) return nullptr;
        Vector3 floorTop = floor->transform().TransformPoint(
            {floorBox->offset.x, floorBox->offset.y + floorBox->size.y / 2, 0});
        GameObject* block = scene().CreateObject("Block");
        block->transform().setPosition(floorTop + Vector3{20, height, 0});
        block->AddComponent<BoxCollider2D>();
        return block;
    }

    GameObject* player = nullptr;
    GameObject* floor = nullptr;
    BoxCollider2D* floorBox = nullptr;
    Vector2 gravity;
};

TEST_F(MatchReportTest, AFighterStandingOnTheFloorIsNeverAirborne) {
    frames(30);
    EXPECT_TRUE(share().is_null());  // the level starts paused: no fight time yet
    startFight();
    seconds(3);
    ASSERT_TRUE(share().is_number());
    EXPECT_LT(share().get<double>(), 0.1);  // the first steps of settling onto it
}

TEST_F(MatchReportTest, FloatingCountsUntilTheFighterLandsAndStopsWhenTheLevelIsDecided) {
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
    MatchFlags::lose = true;
    player->transform().setPosition({0, -5, 0});
    seconds(2);
    EXPECT_DOUBLE_EQ(share().get<double>(), atEnd);
}

// The player's parts are those of the moment: a block lying on the floor
// counts once it is put under the fighter, and no longer once it is hidden.
TEST_F(MatchReportTest, PartsAddedOrHiddenDuringTheFightCount) {
    // Just above the floor, within the touching margin but clear of Box2D's
    // contacts, so the world leaves it where it is.
    GameObject* block = blockOverTheFloor(0.52f);
    ASSERT_NE(block, nullptr);
    startFight();
    seconds(2);
    EXPECT_GT(share().get<double>(), 0.98);  // the block is not the player's yet
    block->transform().SetParent(&player->transform());
    seconds(2);
    double withBlock = share().get<double>();
    EXPECT_LT(withBlock, 0.75);  // on the floor for most of those seconds
    block->SetActive(false);
    seconds(2);
    EXPECT_GT(share().get<double>(), withBlock + 0.1);
}

// The floor counts where it is now: moved up under a part of the fighter's,
// then its box shifted back down.
TEST_F(MatchReportTest, AFloorMovedOrReshapedDuringTheFightCountsWhereItIsNow) {
    // The player's, three metres above the floor: airborne.
    GameObject* block = blockOverTheFloor(3);
    ASSERT_NE(block, nullptr);
    block->transform().SetParent(&player->transform());
    startFight();
    seconds(2);
    EXPECT_GT(share().get<double>(), 0.98);
    constexpr float kRise = 2.48f;  // the block's underside is then just over the floor
    floor->transform().setPosition(floor->transform().position() + Vector3{0, kRise, 0});
    seconds(2);
    double raised = share().get<double>();
    EXPECT_LT(raised, 0.75);
    floorBox->offset.y -= kRise / floor->transform().lossyScale().y;
    seconds(2);
    EXPECT_GT(share().get<double>(), raised + 0.1);
}

// A killing blow can take the player past zero health: the report says none is left.
TEST_F(MatchReportTest, ThePlayersHealthLeftNeverReadsBelowZero) {
    auto* health = player->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    health->damage = health->health + 1;
    EXPECT_EQ(Application::report(FlailGame())["playerHealthPercent"], 0);
    health->damage = health->health / 2;
    EXPECT_EQ(Application::report(FlailGame())["playerHealthPercent"], 50);
}
