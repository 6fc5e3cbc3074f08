// The game's one reset of its shared match state: what a level left in the
// class-wide fields is gone, as in a fresh process.
#include "app/Game.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/Wallet.h"
#include "support/FighterFixture.h"

namespace flail::test {
namespace {

using GameTest = FighterTest;

TEST_F(GameTest, ResetPutsTheMatchBackAsAFreshProcessHasIt) {
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens"}]},
                          {"name": "Roster", "components": [{"type": "Roster"}]}]})");
    frames(1);
    ASSERT_TRUE(LevelScreens::Instance);
    MatchFlags::win = true;
    MatchFlags::pause = true;
    MatchFlags::ranger = 3;
    MatchFlags::speedVelocity = 5;
    Wallet::coin = 420;
    Wallet::totalStar = 9;
    ModeInPlay::nameMode = "Boss";
    ModeInPlay::replay = false;
    Roster::killsThisRun = 4;
    LevelScreens::tempText = 30;

    resetMatchState();
    EXPECT_FALSE(LevelScreens::Instance);
    EXPECT_FALSE(Roster::Instance);
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_FLOAT_EQ(MatchFlags::ranger, 0.8f);
    EXPECT_FLOAT_EQ(MatchFlags::speedVelocity, 0);
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(Wallet::totalStar, 0);
    EXPECT_EQ(ModeInPlay::nameMode, "Classic");
    EXPECT_TRUE(ModeInPlay::replay);
    EXPECT_EQ(Roster::killsThisRun, 0);
    EXPECT_EQ(LevelScreens::tempText, 0);
}

}  // namespace
}  // namespace flail::test
