// The game's one reset of its shared match state: what a level left in the
// class-wide fields is gone, as in a fresh process.
#include "app/Game.h"
#include "fighter/FightEvents.h"
#include "match/LevelFlagPicker.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "progression/DailyReward.h"
#include "progression/UpgradePanel.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/Wallet.h"
#include "support/FighterFixture.h"

namespace flail::test {
namespace {

using GameTest = FighterTest;

// Gives flags, wallet, mode and counters values unlike their fresh ones, then expects a single
// resetMatchState() to restore them; a value equal to the fresh one would pass without any reset.
TEST_F(GameTest, ResetPutsTheMatchBackAsAFreshProcessHasIt) {
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens"}]},
                          {"name": "Roster", "components": [{"type": "Roster"}]}]})");
    frames(1);
    // Proves the reference was set, so that finding it empty after the reset means something.
    ASSERT_TRUE(LevelScreens::Instance);
    MatchFlags::win = true;
    MatchFlags::pause = true;
    MatchFlags::ranger = 3;
    MatchFlags::speedVelocity = 5;
    Wallet::coin = 420;
    Wallet::totalStar = 9;
    ModeInPlay::nameMode = "Boss";
    // A fresh process has `replay` true, so false is the value that shows a reset.
    ModeInPlay::replay = false;
    Roster::killsThisRun = 4;
    LevelScreens::tempText = 30;

    resetMatchState();
    EXPECT_FALSE(LevelScreens::Instance);
    EXPECT_FALSE(Roster::Instance);
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_FALSE(MatchFlags::pause);
    // The fresh value is not zero: `ranger` goes from 3 back to 0.8, so clearing the fields to
    // zero would fail here.
    EXPECT_FLOAT_EQ(MatchFlags::ranger, 0.8f);
    EXPECT_FLOAT_EQ(MatchFlags::speedVelocity, 0);
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(Wallet::totalStar, 0);
    EXPECT_EQ(ModeInPlay::nameMode, "Classic");
    EXPECT_TRUE(ModeInPlay::replay);
    EXPECT_EQ(Roster::killsThisRun, 0);
    // Still readable with Instance empty, because tempText belongs to the class and not to an
    // object.
    EXPECT_EQ(LevelScreens::tempText, 0);
}

// Statics the hand-kept list of resets used to miss, and the level's rules and
// hooks, which a live level's screens put in place.
TEST_F(GameTest, ResetReachesEveryRegisteredStatic) {
    build(R"({"objects": [{"name": "GUI", "components": [{"type": "LevelScreens", "modeBoxer": true}]}]})");
    frames(1);
    // These two come from the running LevelScreens rather than from assignments in the test, so
    // they must be seen in place before their absence can be checked.
    ASSERT_TRUE(LevelInPlay::boxer());
    ASSERT_TRUE(FightEvents::loseScreenDue);
    LevelFlagPicker::ran = 3;
    UpgradePanel::strengthpower = UpgradePanel::healthpower = 200;
    UpgradePanel::incTotalhealth = UpgradePanel::incTotalstrength = 24;
    DailyReward::linkSharegame = "https://example.org/rate";
    // An empty lambda is enough, since a hook that holds any callable tests true until the reset
    // removes it.
    FightEvents::struck = [] {};

    resetMatchState();
    // 3 was stored just before the call, so zero here can only come from the reset.
    EXPECT_EQ(LevelFlagPicker::ran, 0);
    EXPECT_EQ(UpgradePanel::strengthpower, 0);
    EXPECT_EQ(UpgradePanel::healthpower, 0);
    EXPECT_EQ(UpgradePanel::incTotalhealth, 0);
    EXPECT_EQ(UpgradePanel::incTotalstrength, 0);
    EXPECT_EQ(DailyReward::linkSharegame, "");
    EXPECT_FALSE(FightEvents::struck);
    EXPECT_FALSE(FightEvents::loseScreenDue);
    EXPECT_FALSE(LevelInPlay::rules()) << "the screens are still there, but a new match has no rules in force";
}

}  // namespace
}  // namespace flail::test
