// The three missions of a level: their lines, each achieved and failed, the
// star record raised and never lowered, the next level opened, the replay
// bonus, and everything recorded for the level that was played.
#include "support/LevelFixture.h"

#include "fighter/Health.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/StarCompletionScript.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UIGraphics.h"
#include "progression/MissionManager.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {

// Loads Classic levels, mostly fights them to an end, and compares the views of one result: the
// ticks on screen, the star count in StarCompletionScript and the records in PlayerPrefs. A
// typical test seeds PlayerPrefs and ModeInPlay::replay before the load, sets health or the clock
// once the fight has started, then kills one side and waits in real seconds for the title. Screen
// and store are read separately, by path and by key, so a tick that disagrees with its record
// shows up.
const char* kEndMissions = "LevelScreens/ScreensCanvas/EndGame/Missions/";
const char* kBriefingMissions = "LevelScreens/ScreensCanvas/MissionPanel/Card/";

}  // namespace

class MissionTest : public LevelTest {
protected:
    // Plays the level to a win with the player's health at `healthLeft` percent
    // and the level clock at `clock` seconds.
    void win(int healthLeft, float clock) {
        // Health and clock are set after the start and before the kill, so the win is judged on
        // them. One kill is enough only on a level without a reserve, such as Classic_1; the tests
        // on levels 2 and 3 kill twice themselves.
        startFight();
        Health& player = playerHealth();
        // Damage is the part of health already lost: healthLeft 30 gives 70% of health as damage
        // and leaves exactly 30%.
        player.damage = player.health * (100 - healthLeft) / 100;
        hud().timer = clock;
        killEnemies();
        realSeconds(2.2f);
        // A failed ASSERT returns from win() alone, and the calling test runs on to its own
        // checks.
        ASSERT_TRUE(visible(kTitleWin));
    }
    std::string line(const std::string& panel, char which) const {
        // The search starts at the LevelScreens transform, so that root's name is cut from the
        // front of the panel path first.
        Transform* row = FindObject("LevelScreens")->transform().Find(
            panel.substr(std::string("LevelScreens/").size()) + "Mission" + which + "/Text");
        // A missing row gives "?", which fails the comparison with a readable text instead of
        // dereferencing null.
        return row ? row->gameObject().GetComponent<Text>()->text : "?";
    }
    // False means that the tick is hidden or the cross is showing too, so it does not by itself
    // prove a cross.
    bool ticked(const std::string& panel, char which) const {
        return visible(panel + "Mission" + which + "/Status/Tick") && !visible(panel + "Mission" + which + "/Status/Cross");
    }
    int litStars() const {
        int lit = 0;
        for (const char* star : {"Lit0", "Lit1", "Lit2"})
            lit += visible(kTitleWin + "/Stars/" + star) ? 1 : 0;
        return lit;
    }
    // The stored number is not a plain star count: 0 is a locked level, 4 an open one not yet won,
    // and 1 to 3 the stars of a win. Going from 4 to 3 is therefore progress.
    static int record(int level) { return PlayerPrefs::GetInt(Keys::levelStars("Classic", level)); }
};

TEST_F(MissionTest, BriefingListsTheLevelsThreeMissions) {
    load("Classic_1");
    EXPECT_EQ(line(kBriefingMissions, 'A'), "Kill all enemies");
    EXPECT_EQ(line(kBriefingMissions, 'B'), "Don't use any booster");
    EXPECT_EQ(line(kBriefingMissions, 'C'), "> 30% health left");
    // Mission C differs by level: remaining health on Classic_1, a time limit on Classic_2.
    load("Classic_2");
    EXPECT_EQ(line(kBriefingMissions, 'C'), "Complete in 45 seconds");
    EXPECT_EQ(shortestDecimal(15), "15");
    EXPECT_EQ(shortestDecimal(12.5f), "12.5");
}

TEST_F(MissionTest, HealthLeftAboveThirtyPercentIsAchievedAndExactlyThirtyIsNot) {
    // The limit is strict: 35 is above 30 and passes, 30 is not and fails.
    struct Case { int left; bool achieved; } cases[] = {{35, true}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Without the reset, the three stars from the 35% pass would survive into the 30% pass,
        // where a record is not lowered and 2 is expected.
        PlayerPrefs::reset();
        load("Classic_1");
        win(c.left, 50);
        EXPECT_TRUE(ticked(kEndMissions, 'A'));
        EXPECT_TRUE(ticked(kEndMissions, 'B'));
        EXPECT_EQ(ticked(kEndMissions, 'C'), c.achieved);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", 'C')), c.achieved ? 1 : 0);
        // Missions A and B are achieved in both passes, so C alone decides between 3 stars and 2.
        EXPECT_EQ(record(1), c.achieved ? 3 : 2);
        EXPECT_EQ(StarCompletionScript::countStar, c.achieved ? 3 : 2);
        realSeconds(2);
        EXPECT_EQ(litStars(), c.achieved ? 3 : 2);  // revealed one by one
    }
}

TEST_F(MissionTest, TimeLimitIsAchievedWithinItsSecondsAndFailedAfter) {
    // Exactly on the limit is still within it.
    struct Case { float clock; bool achieved; } cases[] = {{44.9f, true}, {45.0f, true}, {45.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        PlayerPrefs::reset();
        load("Classic_2");
        startFight();
        hud().timer = c.clock;
        killEnemies();
        realSeconds(3);  // the reserve comes in
        // Set again because the clock can run on while the reserve comes in: 44.9 plus three
        // seconds would be past the limit of 45.
        hud().timer = c.clock;
        killEnemies();
        realSeconds(2.2f);
        ASSERT_TRUE(visible(kTitleWin));
        EXPECT_EQ(ticked(kEndMissions, 'C'), c.achieved);
        EXPECT_EQ(record(2), c.achieved ? 3 : 2);
    }
}

TEST_F(MissionTest, ALossAchievesNoMissionAndRecordsNothing) {
    PlayerPrefs::SetInt(Keys::levelStars("Classic", 1), 4);
    load("Classic_1");
    startFight();
    hud().timer = 1;
    killPlayer();
    realSeconds(5.2f);
    ASSERT_TRUE(visible(kTitleLose));
    // No booster is pressed in this fight, so B's own condition holds; the loss alone has to deny
    // it.
    for (char which : {'A', 'B', 'C'}) {
        EXPECT_FALSE(ticked(kEndMissions, which)) << which;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", which)), 0) << which;
    }
    // The 4 stays, so the level is still open and unwon, and the next one stays locked at 0.
    EXPECT_EQ(record(1), 4);
    EXPECT_EQ(record(2), 0);
}

// A level won before with every mission and now lost: the lose screen shows
// this fight, not the old win's ticks, and the old record stays.
TEST_F(MissionTest, ALostReplayShowsThisFightsMissionsNotTheOldWinsTicks) {
    PlayerPrefs::SetInt(Keys::levelStars("Classic", 1), 3);
    for (char which : {'A', 'B', 'C'}) PlayerPrefs::SetInt(Keys::mission("Classic", "1", which), 1);
    ModeInPlay::replay = true;
    load("Classic_1");
    startFight();
    killPlayer();
    realSeconds(5.2f);
    ASSERT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/TitleLose"));
    // Screen and store must differ here: a replay that is won counts missions stored earlier, but
    // a lost one shows no ticks while the stored 1s remain.
    for (char which : {'A', 'B', 'C'}) {
        EXPECT_FALSE(ticked(kEndMissions, which)) << which;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", which)), 1) << which << " stays recorded";
    }
    EXPECT_EQ(record(1), 3);
}

TEST_F(MissionTest, StarRecordIsRaisedNeverLoweredAndTheNextLevelOpensOnlyFromLocked) {
    // Only a next level at 0 turns into 4; the values 1, 2 and 4 are left as they are. In the last
    // row 10% health fails mission C, so A and B give the 2 stars.
    struct Case { int before, healthLeft, after, nextBefore, nextAfter; } cases[] = {
        {4, 50, 3, 0, 4},  // first win, all three: the next level opens
        {2, 50, 3, 4, 4},  // better than before
        {3, 10, 3, 2, 2},  // worse than before: the record stays, a won next level stays
        {0, 10, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PlayerPrefs::reset();
        PlayerPrefs::SetInt(Keys::levelStars("Classic", 3), c.before);
        PlayerPrefs::SetInt(Keys::levelStars("Classic", 4), c.nextBefore);
        load("Classic_3");
        startFight();
        Health& player = playerHealth();
        player.damage = player.health * (100 - c.healthLeft) / 100;
        // This level brings in a reserve as well, so the first kill does not end it; the wait lets
        // the reserve arrive for the second.
        killEnemies();
        realSeconds(3);
        killEnemies();
        realSeconds(2.2f);
        ASSERT_TRUE(visible(kTitleWin));
        EXPECT_EQ(record(3), c.after);
        EXPECT_EQ(record(4), c.nextAfter);
    }
}

TEST_F(MissionTest, AReplayPaysTenCoinsAStarAndCountsMissionsAchievedBefore) {
    PlayerPrefs::SetInt(Keys::levelStars("Classic", 1), 3);
    for (char which : {'A', 'B', 'C'}) PlayerPrefs::SetInt(Keys::mission("Classic", "1", which), 1);
    PlayerPrefs::SetInt(Keys::COIN, 100);
    // Wallet keeps a coin count of its own beside the stored one, so it is called only after the
    // 100 is stored.
    Wallet::GetCoin();
    ModeInPlay::replay = true;
    load("Classic_1");
    win(10, 80);  // nothing achieved now: every mission counts from before
    // Three stars at ten coins each make the 30, for 140 in all.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 100 + 10 + 30);  // the kill, then the bonus
    EXPECT_EQ(record(1), 3);
    EXPECT_TRUE(ticked(kEndMissions, 'B'));
    // With 10% health left this fight fails mission C; the third star comes from the mission
    // stored before.
    EXPECT_EQ(StarCompletionScript::countStar, 3);
    // However often the end is reported, it pays once.
    MissionManager::Instance->_setAllMisssion(true, "Classic", "1");
    screens().OnCompleted();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 140);
}

TEST_F(MissionTest, FirstPlayPaysNoBonus) {
    PlayerPrefs::SetInt(Keys::COIN, 100);
    Wallet::GetCoin();
    load("Classic_1");
    win(50, 10);
    // The 10 is for the kill. The same three-star win as a replay would have paid 30 more and
    // ended at 140.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 110);
}

TEST_F(MissionTest, TheBossLevelsStarsAreRecordedForItEvenWhenTheTrackMovesToTheNextMode) {
    PlayerPrefs::SetInt(Keys::currentLevelName, 0);
    // Level 9 of 10 is the boss level, the second to last, and winning it moves the track to mode
    // 1.
    PlayerPrefs::SetInt(Keys::currentLevel, 9);
    PlayerPrefs::SetInt(Keys::maxLevel, 10);
    load("Classic_9");
    win(50, 10);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::currentLevelName), 1);  // the track moved on
    EXPECT_EQ(record(9), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "9", 'A')), 1);
    const std::string nextMode = (*ModeInPlay::MODEINFOS)[1].keyMode;
    // A recorder that read the track after it had moved would write here. The key stays 0, so the
    // next mode's first level gets neither stars nor the 4 of an opened level.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::levelStars(nextMode, 1)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission(nextMode, "1", 'A')), 0);
}

TEST_F(MissionTest, ALossRevivedAndThenWonRecordsTheWinsStarsOnce) {
    PlayerPrefs::SetInt(Keys::levelStars("Classic", 1), 4);
    PlayerPrefs::SetInt(Keys::COIN, 100);
    Wallet::GetCoin();
    load("Classic_1");
    startFight();
    killPlayer();
    realSeconds(5.2f);
    ASSERT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/TitleLose"));
    watchVideo("LevelScreens/ScreensCanvas/EndGame/TitleLose/Revive");
    realSeconds(7.5f);  // back on its feet
    ASSERT_FALSE(playerHealth().deathed);
    killEnemies();
    realSeconds(2.2f);
    ASSERT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/TitleWin"));
    // The loss left these missions unticked and unrecorded, so both the ticks and the stored 1s
    // must come from the win after the revive.
    for (char which : {'A', 'B', 'C'}) {
        EXPECT_TRUE(ticked(kEndMissions, which)) << which;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", which)), 1) << which;
    }
    EXPECT_EQ(record(1), 3);
    EXPECT_EQ(record(2), 4);
    EXPECT_EQ(StarCompletionScript::countStar, 3);
    // A first play: no bonus, however often the win is reported.
    MissionManager::Instance->_setAllMisssion(true, "Classic", "1");
    // The level has a star record by now, yet reporting the win again must not turn it into a
    // replay: 100 plus 10 for the kill is all.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 110);
}
