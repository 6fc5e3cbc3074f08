// Every Classic level frames its fight: the follow camera tracks the level's
// roster, and the fight's camera size keeps a standing fighter at least a
// quarter of the screen high.
#include "support/FighterFixture.h"
#include "camera/CameraScript.h"
#include "camera/SlowMotionScript.h"
#include "match/EnemiesManager.h"
#include "platform/render/Render.h"

using namespace flail;
using namespace flail::test;

class LevelCameraTest : public FighterTest {};

TEST_F(LevelCameraTest, EveryClassicLevelFramesItsFighters) {
    constexpr float standingFighter = 9.4f;  // head to feet, in world units
    for (int level = 1; level <= 10; ++level) {
        std::string name = "Classic_" + std::to_string(level);
        ASSERT_TRUE(engine->loadScene(name)) << name;
        frames(1);
        ASSERT_TRUE(CameraScript::Instance && SlowMotionScript::Instance) << name;
        ASSERT_TRUE(EnemiesManager::Instance) << name;
        EXPECT_EQ(CameraScript::Instance->enemiesTrans.size(), EnemiesManager::Instance->enemies.size()) << name;
        for (auto& point : CameraScript::Instance->enemiesTrans) EXPECT_TRUE(point) << name;
        EXPECT_TRUE(CameraScript::Instance->player) << name;
        const SlowMotionScript& slow = *SlowMotionScript::Instance;
        EXPECT_GE(standingFighter / (2 * slow.ortgSizeNormal), 0.25f) << name << ": size " << slow.ortgSizeNormal;
        // The hit zoom can act: its smallest size is below the fight's.
        EXPECT_LT(slow.ortgSizeMin, slow.ortgSizeNormal) << name;
    }
}
