// The follow camera: the average of the tracked fighters, snap and glide, the
// targets leaving and joining, and the view box it reports to the slow motion.
#include <cmath>

#include "camera/FollowCamera.h"
#include "camera/SlowMotion.h"
#include "match/Roster.h"
#include "platform/render/Render.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

std::string point(const char* name, const char* tag, const char* child, Vector2 at, bool active = true) {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "active": )" +
           (active ? "true" : "false") + R"(, "children": [{"name": ")" + child + R"(", "position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + "]}]}";
}

}  // namespace

class CameraTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::pause = false;
    }
    // A camera at (0, 0) with its follow camera, the roster, the player's point
    // and enemy points ("Enemy" objects in the given order).
    void level(Vector2 player, std::vector<std::string> enemies = {}) {
        std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 10},
                           {"type": "FollowCamera", "roster": "/Roster"}]},
            {"name": "Roster", "components": [{"type": "Roster"}]},)" +
                              point("Player", "Player", "FollowPoint", player);
        for (auto& e : enemies) objects += "," + e;
        build(R"({"objects": [)" + objects + "]}");
        cam = scene().Find("Main Camera");
        follow = cam->GetComponent<FollowCamera>();
    }
    Vector3 at() const { return cam->transform().position(); }
    Transform& pointOf(const char* name, const char* child) { return *scene().Find(name)->transform().Find(child); }
    // Long enough for a glide from across the test's views to end.
    void settle() { frames(150); }

    GameObject* cam = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(CameraTest, SnapsOntoTheAverageOfPlayerAndEnemies) {
    level({0, 0}, {point("Enemy", "Enemy", "CenterPoint", {4, 2})});
    settle();
    EXPECT_FALSE(follow->styleA);
    Vector3 p = at();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_EQ(p.z, -10);
    // In snap mode the camera sits exactly on the target every frame.
    pointOf("Player", "FollowPoint").setPosition({-6, 0});
    pointOf("Enemy", "CenterPoint").setPosition({10, 8});
    frames(1);
    EXPECT_EQ(at(), Vector3(2, 4, -10));
}

TEST_F(CameraTest, AGlideCoversFivePercentOfTheRemainingWayEachFrame) {
    level({10, 0});
    frames(1);
    EXPECT_TRUE(follow->styleA);
    EXPECT_NEAR(at().x, 0.5, 1e-4);
    for (int n = 2; n <= 20; ++n) {
        frames(1);
        EXPECT_NEAR(10 - at().x, 10 * std::pow(0.95, n), 1e-3) << "frame " << n;
    }
}

TEST_F(CameraTest, AGlideEndsAtTheFirstHalfSecondCheckAfterCatchingUp) {
    // One unit away from a still target: caught up after 59 frames (0.95^59 <= 0.05).
    level({1, 0});
    frames(58);
    EXPECT_FALSE(follow->contact);
    frames(1);
    EXPECT_TRUE(follow->contact);
    // Checks at 0.5 s (not caught up) and 1 s (caught up): snapping from then on.
    EXPECT_TRUE(follow->styleA);
    frames(2);
    EXPECT_FALSE(follow->styleA);
    frames(1);
    EXPECT_EQ(at(), Vector3(1, 0, -10));
}

TEST_F(CameraTest, TheLevelStartGlideLastsAtLeastHalfASecond) {
    level({0, 0});  // already on target
    frames(29);
    EXPECT_TRUE(follow->contact);
    EXPECT_TRUE(follow->styleA);
    frames(2);
    EXPECT_FALSE(follow->styleA);
}

TEST_F(CameraTest, ADeadEnemyLeavesTheAverageWithAGlide) {
    level({0, 0}, {point("Enemy", "Enemy", "CenterPoint", {4, 2}), point("Enemy2", "Enemy", "CenterPoint", {8, 4}),
                   point("Enemy3", "Enemy", "CenterPoint", {0, 6})});
    settle();
    EXPECT_EQ(at(), Vector3(3, 3, -10));
    // A point nobody tracks changes nothing.
    follow->_RemoveTarger(&pointOf("Player", "FollowPoint"));
    frames(1);
    EXPECT_FALSE(follow->styleA);
    EXPECT_EQ(at(), Vector3(3, 3, -10));

    follow->_RemoveTarger(&pointOf("Enemy2", "CenterPoint"));
    frames(1);
    EXPECT_TRUE(follow->styleA);
    ASSERT_EQ(follow->enemiesTrans.size(), 3u);  // the list keeps its length
    // 5 % of the way from (3, 3) towards the new average (4/3, 8/3).
    EXPECT_NEAR(at().x, 3 + 0.05 * (4.0 / 3 - 3), 1e-4);
    EXPECT_NEAR(at().y, 3 + 0.05 * (8.0 / 3 - 3), 1e-4);
}

TEST_F(CameraTest, AReserveEnemyIsFramedOnlyOnceItComesIn) {
    // With exactly two enemies the roster holds the second back.
    level({0, 0}, {point("Enemy", "Enemy", "CenterPoint", {4, 2}), point("Reserve", "Enemy", "CenterPoint", {-20, 20})});
    settle();
    GameObject* reserve = Roster::secondEnemy;
    ASSERT_TRUE(reserve && reserve->name == "Reserve");
    EXPECT_FALSE(reserve->activeSelf());
    EXPECT_FALSE(follow->styleA);
    EXPECT_EQ(at(), Vector3(2, 1, -10));
    // It comes in: a glide towards the average of all three.
    reserve->SetActive(true);
    frames(1);
    EXPECT_TRUE(follow->styleA);
    EXPECT_NEAR(at().x, 2 + 0.05 * (-16.0 / 3 - 2), 1e-4);
    EXPECT_NEAR(at().y, 1 + 0.05 * (22.0 / 3 - 1), 1e-4);
}

TEST_F(CameraTest, NewEnemiesReplaceTheTrackedOnesAtTheEndOfTheFrame) {
    level({0, 0}, {point("Enemy", "Enemy", "CenterPoint", {4, 2})});
    build(R"({"objects": [{"name": "Spawned", "children": [{"name": "CenterPoint", "position": [-4, -2]}]},
                          {"name": "Other", "children": [{"name": "CenterPoint", "position": [40, 40]}]}]})");
    settle();
    follow->addNewEnemies(1, {&pointOf("Spawned", "CenterPoint"), &pointOf("Other", "CenterPoint")});
    EXPECT_TRUE(follow->styleA);
    ASSERT_EQ(follow->enemiesTrans.size(), 1u);  // replaced only at the end of the frame
    EXPECT_EQ(follow->enemiesTrans[0].get(), &pointOf("Enemy", "CenterPoint"));
    settle();
    settle();
    ASSERT_EQ(follow->enemiesTrans.size(), 1u);
    EXPECT_NEAR(at().x, -2, 0.05);
    EXPECT_NEAR(at().y, -1, 0.05);
}

TEST_F(CameraTest, TheViewBoxIsTheLowerLeftSevenTenthsOfTheView) {
    struct Case { Vector3 viewport; bool inside; };
    for (Case c : {Case{{0.69f, 0.69f}, true}, Case{{0.01f, 0.5f}, true}, Case{{0.7f, 0.5f}, false},
                   Case{{0.5f, 0.7f}, false}, Case{{0.5f, 0}, false}, Case{{-0.1f, 0.5f}, false}})
        EXPECT_EQ(FollowCamera::insideViewBox(c.viewport), c.inside) << c.viewport.x << ", " << c.viewport.y;
}

TEST_F(CameraTest, TellsTheSlowMotionWhetherTheFarthestFighterIsInTheBox) {
    // A view 20 high and 35.6 wide centred between the two.
    level({-5, 0}, {point("Enemy", "Enemy", "CenterPoint", {5, 0})});
    build(R"({"objects": [{"name": "Time", "components": [{"type": "SlowMotion"}]}]})");
    auto* slow = scene().Find("Time")->GetComponent<SlowMotion>();
    slow->zoomSize = slow->orthoSizeNormal = 10;  // the slow motion starts wide
    settle();
    EXPECT_TRUE(slow->lookedPlayer);  // the enemy at viewport x 0.64
    struct Case { Vector2 player, enemy; bool inside; };
    for (Case c : {Case{{-8, 0}, {8, 0}, false},   // x 0.725
                   Case{{0, -3}, {0, 3}, true},    // y 0.65
                   Case{{0, -5}, {0, 5}, false}}) { // y 0.75
        pointOf("Player", "FollowPoint").setPosition(c.player);
        pointOf("Enemy", "CenterPoint").setPosition(c.enemy);
        frames(1);
        EXPECT_EQ(slow->lookedPlayer, c.inside) << c.enemy.x << ", " << c.enemy.y;
    }
}

TEST_F(CameraTest, PauseHoldsTheCameraAndItsReport) {
    level({0, 0}, {point("Enemy", "Enemy", "CenterPoint", {4, 0})});
    build(R"({"objects": [{"name": "Time", "components": [{"type": "SlowMotion"}]}]})");
    auto* slow = scene().Find("Time")->GetComponent<SlowMotion>();
    slow->zoomSize = slow->orthoSizeNormal = 10;
    settle();
    EXPECT_TRUE(slow->lookedPlayer);
    MatchFlags::pause = true;
    pointOf("Enemy", "CenterPoint").setPosition({40, 0});
    frames(5);
    EXPECT_EQ(at(), Vector3(2, 0, -10));
    EXPECT_TRUE(slow->lookedPlayer);
    MatchFlags::pause = false;
    frames(1);
    EXPECT_EQ(at(), Vector3(20, 0, -10));
    EXPECT_FALSE(slow->lookedPlayer);
}

TEST_F(CameraTest, TheViewKeepsToItsConfiguredArea) {
    level({0, -14});
    follow->areaMin = {-30, -15};
    follow->areaMax = {30, 15};
    settle();
    // A view 20 high and 35.6 wide: its centre stays 10 and 17.8 inside the edges.
    EXPECT_NEAR(at().x, 0, 1e-4);
    EXPECT_NEAR(at().y, -5, 1e-4);
    pointOf("Player", "FollowPoint").setPosition({25, 14});
    frames(1);
    EXPECT_NEAR(at().x, 30 - 10 * 16.f / 9, 1e-3);
    EXPECT_NEAR(at().y, 5, 1e-4);
    // Where the view is larger than the area it is centred on it.
    cam->GetComponent<Camera>()->orthographicSize = 16;
    frames(1);
    EXPECT_NEAR(at().x, 30 - 16 * 16.f / 9, 1e-3);
    EXPECT_NEAR(at().y, 0, 1e-4);
}
