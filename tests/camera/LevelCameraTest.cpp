// Every Classic level frames its fight: the follow camera tracks the level's
// roster, and the fight's camera size keeps a standing fighter at least a
// quarter of the screen high.
#include "camera/FollowCamera.h"
#include "camera/SlowMotion.h"
#include "match/Roster.h"
#include "platform/render/Render.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

class LevelCameraTest : public FighterTest {};

TEST_F(LevelCameraTest, EveryClassicLevelFramesItsFighters) {
    constexpr float standingFighter = 9.4f;  // head to feet, in world units
    for (int level = 1; level <= 10; ++level) {
        std::string name = "Classic_" + std::to_string(level);
        ASSERT_TRUE(engine->loadScene(name)) << name;
        frames(1);
        ASSERT_TRUE(FollowCamera::Instance && SlowMotion::Instance) << name;
        ASSERT_TRUE(Roster::Instance) << name;
        EXPECT_EQ(FollowCamera::Instance->enemiesTrans.size(), Roster::Instance->enemies.size()) << name;
        for (auto& point : FollowCamera::Instance->enemiesTrans) EXPECT_TRUE(point) << name;
        EXPECT_TRUE(FollowCamera::Instance->player) << name;
        const SlowMotion& slow = *SlowMotion::Instance;
        EXPECT_GE(standingFighter / (2 * slow.orthoSizeNormal), 0.25f) << name << ": size " << slow.orthoSizeNormal;
        // The hit zoom can act: its smallest size is below the fight's.
        EXPECT_LT(slow.orthoSizeMin, slow.orthoSizeNormal) << name;
    }
}
