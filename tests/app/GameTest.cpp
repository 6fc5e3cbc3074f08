// The game's one reset of its shared match state: what a level left in the
// class-wide fields is gone, as in a fresh process.
#include "app/Game.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"
#include "state/RAMMode.h"
#include "support/FighterFixture.h"

namespace flail::test {
namespace {

using MatchStateTest = FighterTest;

TEST_F(MatchStateTest, ResetPutsTheMatchBackAsAFreshProcessHasIt) {
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "GUIManager"}]},
                          {"name": "Roster", "components": [{"type": "EnemiesManager"}]}]})");
    // One frame lets the new components start and register themselves.
    frames(1);
    // Without this check, the later test for an empty Instance could pass although nothing was
    // ever registered.
    ASSERT_TRUE(GUIManager::Instance);
    // Each value set from here on differs from the one expected after the reset, so a field the
    // reset skips fails its check.
    BadLogic::win = true;
    BadLogic::pause = true;
    BadLogic::ranger = 3;
    BadLogic::speedVelocity = 5;
    CoinManager::coin = 420;
    CoinManager::totalStar = 9;
    RAMMode::nameMode = "Boss";
    RAMMode::replay = false;
    EnemiesManager::killsThisRun = 4;
    GUIManager::tempText = 30;

    // No frame runs after this call, so the checks see exactly what the reset itself leaves
    // behind.
    resetMatchState();
    EXPECT_FALSE(GUIManager::Instance);
    EXPECT_FALSE(EnemiesManager::Instance);
    EXPECT_FALSE(BadLogic::win);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(BadLogic::ranger, 0.8f);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 0);
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(CoinManager::totalStar, 0);
    // Start values are not all zero or false: "Classic" and a true replay come from the
    // initialisers in RAMModeFields.
    EXPECT_EQ(RAMMode::nameMode, "Classic");
    EXPECT_TRUE(RAMMode::replay);
    EXPECT_EQ(EnemiesManager::killsThisRun, 0);
    EXPECT_EQ(GUIManager::tempText, 0);
}

}  // namespace
}  // namespace flail::test
