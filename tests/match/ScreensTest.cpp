// A level from start to end through its screens: the frozen start and the
// briefing, the countdown or the boss title, pause, the win and lose titles
// and screens, revive, restart, next level and the quick-play track.
#include "support/LevelFixture.h"

#include "camera/ScreenFade.h"
#include "camera/SlowMotion.h"
#include "fighter/Health.h"
#include "match/EndScreen.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/ads/AdServices.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "progression/MissionManager.h"
#include "services/AdConfig.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {


// Takes the positions in the order FindObjectsOfType returns the bodies. Comparing two of these
// lists therefore needs the same bodies in the same order, and a body added or removed counts as a
// difference just as a move does. The comparison is exact, with no tolerance.
std::vector<Vector2> bodyPositions() {
    std::vector<Vector2> at;
    for (auto* body : FindObjectsOfType<Rigidbody2D>()) at.push_back(body->position());
    return at;
}

}  // namespace

class ScreensTest : public LevelTest {};

TEST_F(ScreensTest, LevelStartsFrozenOnItsBriefingAndTheCountdownRunsOnRealSeconds) {
    load("Classic_4");  // a level whose normal time scale is not 1
    std::vector<Vector2> before = bodyPositions();
    realSeconds(2);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_TRUE(visible(kBriefing));
    EXPECT_FALSE(visible(kHud));
    EXPECT_EQ(bodyPositions(), before);  // nothing moves before the match starts

    press(kPlay);
    EXPECT_FALSE(visible(kBriefing));
    const char* steps[] = {"3", "2", "1", "GO!"};
    // Shifts the samples to the middle of each step: the loop looks at about 0.5, 1.5, 2.5 and 3.5
    // real seconds after the press, and the empty countdown is checked at 4.5. Sampling on the
    // whole seconds would land on the changes between steps.
    realSeconds(0.5f);
    for (const char* step : steps) {
        EXPECT_EQ(countdownShows(), step);
        EXPECT_EQ(Time::timeScale(), 0.f) << step;
        EXPECT_FALSE(visible(kPauseButton)) << step;
        EXPECT_EQ(bodyPositions(), before) << step;
        realSeconds(1);
    }
    EXPECT_EQ(countdownShows(), "");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.05f);
    // The physics step is scaled along with time: 1.05 * 0.02 = 0.021 game seconds, which is still
    // 0.02 real seconds per step.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.05f * 0.02f);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_TRUE(visible(kPauseButton));
    realSeconds(1);
    // Shows that the equal positions above came from the freeze and not from bodies that would
    // have stayed still anyway.
    EXPECT_NE(bodyPositions(), before);
}

TEST_F(ScreensTest, PauseDuringTheCountdownKeepsTheFreezeAndResumingAfterwardsRestoresTheLevelsScale) {
    // No interstitial on pause: its wait would outlast the countdown.
    Ads::setFill(AdConfig::kFirstNetwork, AdFill::Unready);
    load("Classic_4");
    realSeconds(1);
    press(kPlay);
    realSeconds(1.2f);  // "2"
    // Called directly because the pause button is hidden while the countdown runs, so there is
    // nothing to press.
    screens().click_Pause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    screens().click_UnPause();
    EXPECT_EQ(Time::timeScale(), 0.f);  // still the frozen start
    EXPECT_TRUE(MatchFlags::pause);
    // 1.2 + 3 = 4.2 real seconds after the press, just past the four one-second steps. Pausing and
    // resuming within a step must neither restart nor lengthen the countdown.
    realSeconds(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.05f);
    EXPECT_FALSE(MatchFlags::pause);

    // In slow motion: resuming gives the normal scale, not the slow one.
    SlowMotion::Instance->_SlowOnHit();
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    press(kPauseButton);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(visible(kPauseButton));
    realSeconds(1);
    press(kResume);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.05f);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_TRUE(visible(kPauseButton));
}

TEST_F(ScreensTest, EachCountdownStepShowsForOneWholeRealSecond) {
    load("Classic_1");
    realSeconds(1);
    press(kPlay);
    // Waits at most 60 frames for the first step. The assertion after it ends the test if "3" has
    // not come, since the frame counts below start from that moment.
    for (int wait = 0; wait < 60 && countdownShows() != "3"; ++wait) frames(1);
    ASSERT_EQ(countdownShows(), "3");
    // Sampled early and late in each second from the frame "3" appeared.
    int at = 0;
    // Takes a frame number counted from the appearance of "3" and runs only the difference, so
    // calls must come in rising order. For example until(4), until(56), until(64) run 4, 52 and 8
    // frames. Counting from one origin keeps rounding from adding up over the steps.
    auto until = [&](int frame) {
        frames(frame - at);
        at = frame;
    };
    const char* steps[] = {"3", "2", "1", "GO!"};
    for (int second = 0; second < 4; ++second) {
        // A second is 60 frames here. Sampling at frames 4 and 56 of each leaves four frames of
        // slack at either end, so "GO!" is last expected at frame 236 and must be gone by 244.
        until(60 * second + 4);
        EXPECT_EQ(countdownShows(), steps[second]) << "early in second " << second;
        until(60 * second + 56);
        EXPECT_EQ(countdownShows(), steps[second]) << "late in second " << second;
    }
    until(60 * 4 + 4);
    EXPECT_EQ(countdownShows(), "");
}

TEST_F(ScreensTest, APauseOpenWhenTheCountdownEndsStaysOpenUntilResumed) {
    load("Classic_4");
    realSeconds(1);
    press(kPlay);
    realSeconds(1.2f);  // "2"
    screens().click_Pause();
    if (adShowing()) closeAd();  // the pause's interstitial
    realSeconds(4);              // past "GO!"
    EXPECT_EQ(countdownShows(), "");
    EXPECT_TRUE(visible(kPausePanel));
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(visible(kPauseButton));
    // The HUD's clock is read while paused and used twice: it must be unchanged after a paused
    // second and larger after a resumed one.
    float clock = hud().timer;
    std::vector<Vector2> before = bodyPositions();
    realSeconds(1);
    EXPECT_EQ(hud().timer, clock);
    EXPECT_EQ(bodyPositions(), before);

    press(std::string(kPausePanel) + "/Resume");
    EXPECT_FALSE(visible(kPausePanel));
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.05f);
    EXPECT_TRUE(visible(kPauseButton));
    realSeconds(1);
    EXPECT_GT(hud().timer, clock);
}

TEST_F(ScreensTest, BossLevelShowsItsTitleInsteadOfTheCountdownAndHoldsBothFightersUntilItEnds) {
    load("Classic_9");
    EXPECT_TRUE(LevelInPlay::ischeckBosslevel);
    std::vector<Ref<Rigidbody2D>> bodies;
    for (auto* body : FindObjectsOfType<Rigidbody2D>()) bodies.emplace_back(body);
    ASSERT_EQ(bodies.size(), 26u);  // both fighters, every part
    // The fighters are held by switching off the simulation of each body. The same list is checked
    // again during the title and after it, so a body released early or forgotten shows up.
    for (auto& body : bodies) EXPECT_FALSE(body->simulated);
    realSeconds(1);
    press(kPlay);
    frames(2);
    EXPECT_TRUE(visible("Canvas/BossTitle(Clone)"));
    // Together with the two frames above this covers 82 frames after the press. The bodies are
    // still held then and free 0.3 seconds later, which pins the end of the title to that short
    // span.
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(countdownShows(), "");
        frames(1);
    }
    for (auto& body : bodies) EXPECT_FALSE(body->simulated);
    realSeconds(0.3f);
    for (auto& body : bodies) EXPECT_TRUE(body->simulated);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_FALSE(visible("Canvas/BossTitle(Clone)"));
    // The flag is true after loading and false once the title is over, so it can't be used later
    // in the fight to tell a boss level.
    EXPECT_FALSE(LevelInPlay::ischeckBosslevel);
    EXPECT_TRUE(visible(kPauseButton));
}

TEST_F(ScreensTest, NormalLevelIsNoBossLevel) {
    load("Classic_8");
    EXPECT_FALSE(LevelInPlay::ischeckBosslevel);
    for (auto* body : FindObjectsOfType<Rigidbody2D>()) EXPECT_TRUE(body->simulated);
}

TEST_F(ScreensTest, WinShowsItsTitleAtOnceAndItsScreenTwoRealSecondsLater) {
    load("Classic_1");
    startFight();
    // Proves that the delay runs on real time. At this scale two real seconds are only 0.1 game
    // seconds, so a delay in game time would take 40 real seconds and miss the check below.
    Time::setTimeScale(0.05f);
    killEnemies();
    frames(1);
    EXPECT_EQ(resultShows(), "WIN!");
    EXPECT_FALSE(visible(kPauseButton));
    realSeconds(1.9f);
    EXPECT_FALSE(visible(kEndScreen));
    realSeconds(0.2f);
    EXPECT_TRUE(visible(kEndScreen));
    EXPECT_TRUE(visible(kTitleWin));
    EXPECT_FALSE(visible(kTitleLose));
    EXPECT_TRUE(visible(kNextLevel));
    EXPECT_EQ(screens().winScreenOpenings(), 1);
    screens().OnCompleted();  // a second report of the same win
    EXPECT_EQ(screens().winScreenOpenings(), 1);
}

TEST_F(ScreensTest, LoseShowsItsTitleAtOnceAndItsScreenFiveRealSecondsLater) {
    load("Classic_1");
    startFight();
    killPlayer();
    frames(1);
    EXPECT_EQ(resultShows(), "LOSE!");
    EXPECT_FALSE(visible(kPauseButton));
    realSeconds(4.9f);
    EXPECT_FALSE(visible(kEndScreen));
    realSeconds(0.2f);
    EXPECT_TRUE(visible(kEndScreen));
    EXPECT_TRUE(visible(kTitleLose));
    EXPECT_FALSE(visible(kNextLevel));
    // A repeated report of the loss must not open the screen a second time.
    screens().OnLose();
    EXPECT_EQ(screens().loseScreenOpenings(), 1);
}

TEST_F(ScreensTest, ReviveFromTheLoseScreenReturnsToFighting) {
    load("Classic_4");
    startFight();
    killPlayer();
    realSeconds(5.2f);
    ASSERT_TRUE(visible(kRevive));
    watchVideo(kRevive);
    EXPECT_FALSE(visible(kEndScreen));
    EXPECT_EQ(resultShows(), "");
    EXPECT_FALSE(MatchFlags::lose);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.05f);
    EXPECT_TRUE(visible(kPauseButton));
    screens().revivePlayer();  // a second press does nothing more
    // Longer than the five seconds between a death and its screen, so a lose screen still pending
    // from before the revive would have appeared by now.
    realSeconds(7.5f);
    EXPECT_FALSE(playerHealth().deathed);
    EXPECT_EQ(playerHealth().damage, 0);
    EXPECT_TRUE(visible(kHud));
    EXPECT_FALSE(MatchFlags::win || MatchFlags::lose);
}

TEST_F(ScreensTest, PlayerAndLastEnemyDyingInOneFrameIsALossAndTheReviveThenWins) {
    load("Classic_1");
    startFight();
    killEnemies();  // the enemy first, in the same frame
    killPlayer();
    EXPECT_TRUE(MatchFlags::lose);
    EXPECT_FALSE(MatchFlags::win);
    // Past the two seconds a win waits for its screen, but short of the five seconds of a loss.
    realSeconds(2.5f);
    EXPECT_FALSE(visible(kEndScreen));  // the win's screen was taken back
    realSeconds(3);
    ASSERT_TRUE(visible(kTitleLose));
    realSeconds(0.5f);
    closeAd();  // the interstitial of the end
    watchVideo(kRevive);
    // No enemy is left when the player returns, so the revive itself decides the match. The win's
    // two-second wait starts from here, hence the 2.2 seconds below.
    EXPECT_TRUE(MatchFlags::win);
    EXPECT_EQ(resultShows(), "WIN!");
    realSeconds(2.2f);
    EXPECT_TRUE(visible(kTitleWin));
}

TEST_F(ScreensTest, RestartSkipsTheBriefingAndCountsDownByItself) {
    load("Classic_1");
    startFight();
    killPlayer();
    realSeconds(5.2f);
    press(kRestart);
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_1");
    EXPECT_FALSE(visible(kBriefing));
    realSeconds(0.6f);
    // The countdown has begun although Play was not pressed.
    EXPECT_EQ(countdownShows(), "3");
    realSeconds(4);
    EXPECT_FALSE(MatchFlags::pause);
    // The next start without a restart shows the briefing again.
    ASSERT_TRUE(engine->loadScene("Classic_1"));
    frames(2);
    EXPECT_TRUE(visible(kBriefing));
}

TEST_F(ScreensTest, NextLevelLoadsTheFollowingLevelOfTheModeAndTheLastLevelHasNone) {
    load("Classic_5");
    startFight();
    killEnemies();
    realSeconds(2.2f);
    press(kNextLevel);
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_6");
    EXPECT_TRUE(visible(kBriefing));

    load("Classic_10");
    startFight();
    // Each pass kills the enemies present, then gives the next ones time to enter. After the third
    // there are 3 + 1 = 4 real seconds, enough for the win screen's two.
    for (int wave = 0; wave < 3; ++wave) {
        killEnemies();
        realSeconds(3);  // the reserve comes in
    }
    realSeconds(1);
    ASSERT_TRUE(visible(kTitleWin));
    EXPECT_FALSE(visible(kNextLevel));
}

TEST_F(ScreensTest, QuickPlayTrackAdvancesOnAWinOfItsOwnLevel) {
    // The scene is the level actually played, the next four values are the saved progress before
    // it, and the want values are the progress expected after the win. With maxLevel 10, winning
    // level 9 of mode 0 leads to level 1 of mode 1, not to level 10.
    struct Case {
        const char* scene;
        int trackMode, trackLevel, maxLevel, count;
        int wantMode, wantLevel, wantCount;
    } cases[] = {
        {"Classic_1", 0, 1, 10, 0, 0, 2, 0},   // the next level of the track
        {"Classic_1", 0, 1, 0, 0, 0, 2, 0},    // maxLevel never written: the mode table says 10
        {"Classic_9", 0, 9, 10, 0, 1, 1, 1},   // the boss level: on to the next mode
        {"Classic_9", 0, 9, 10, 9, 1, 1, 10},  // the completed-modes count reaches 10
        {"Classic_9", 0, 9, 10, 10, 1, 1, 10}, // and stays there
        {"Classic_5", 0, 2, 10, 0, 0, 2, 0},   // a level from the list: the track stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " count " + std::to_string(c.count));
        // Clears what the previous case saved, so the rows don't depend on their order. The
        // progress is written before loading so that the level starts with it in place.
        PlayerPrefs::reset();
        PlayerPrefs::SetInt(Keys::currentLevelName, c.trackMode);
        PlayerPrefs::SetInt(Keys::currentLevel, c.trackLevel);
        PlayerPrefs::SetInt(Keys::maxLevel, c.maxLevel);
        PlayerPrefs::SetInt(Keys::countLevel, c.count);
        load(c.scene);
        startFight();
        killEnemies();
        realSeconds(2.2f);
        ASSERT_TRUE(visible(kTitleWin));
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::currentLevelName), c.wantMode);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::currentLevel), c.wantLevel);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::countLevel), c.wantCount);
    }
}

TEST_F(ScreensTest, LeavingForAMenuThatIsNotInTheBuildListKeepsTheLevelOpen) {
    load("Classic_1");
    startFight();
    killEnemies();
    realSeconds(2.2f);
    // The build list is shared project state, so it is copied here and put back at the end. The
    // loop uses only EXPECT checks, which let the test go on after a failure and still reach the
    // restore.
    std::vector<std::string> buildList = ProjectSettings::get().scenes;
    for (std::vector<std::string> list : {std::vector<std::string>{"Classic_1"}, {"Classic_1", "NoSuchMenu"}}) {
        ProjectSettings::get().scenes = list;  // nothing, or a missing scene, at index 1
        screens().ToMainMenu();
        realSeconds(1);
        EXPECT_EQ(SceneManager::activeSceneName(), "Classic_1");
        EXPECT_TRUE(visible(kEndScreen));
        EXPECT_EQ(screens().screenFade->colorTemp.a, 0);  // not left behind a black screen
    }
    ProjectSettings::get().scenes = buildList;
}

TEST_F(ScreensTest, EarnedCoinsStartAtZeroInEveryLevel) {
    load("Classic_1");
    startFight();
    Roster::Instance->removeEnemy_({0, 0, 0});  // a paid kill, then the level is lost
    EXPECT_EQ(LevelScreens::tempText, 10);
    // The earned coins are a static value that outlives the scene. Loading again without a win or
    // a restart checks that the start of a level clears the 10 left by the kill.
    load("Classic_1");
    realSeconds(0.1f);
    EXPECT_EQ(LevelScreens::tempText, 0);
}
