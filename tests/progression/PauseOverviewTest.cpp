// The pause panel's booster overview: coins, stock, and the used-up overlays.
#include "match/LevelScreens.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "progression/PauseGameScript.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

// Opens the pause panel and the end screen in a real level and checks their texts, overlays and
// layout. The booster tests change PlayerPrefs, Wallet::coin or EndlessMode before click_Pause,
// then read the panel through paths below kPausePanel. The layout tests resize the shared Screen,
// run a frame, and compare screen rectangles in pixels, with y growing upward from the bottom
// edge. They set the size back to 1280 x 720 at the end.
class PauseOverviewTest : public LevelTest {
protected:
    std::string shown(const std::string& path) {
        return findLabel(kPausePanel + "/" + path);
    }
    std::string findLabel(const std::string& path) {
        GameObject* o = objectAt(path);
        // A missing object returns its own path as the text, so the failed comparison names what
        // was not found. An object that is found must carry a Text.
        return o ? o->GetComponent<Text>()->text : "<missing " + path + ">";
    }
    bool blocked(const char* booster) {
        return visible(kPausePanel + "/Boosters/" + booster + "/Block");
    }
};

TEST_F(PauseOverviewTest, ThePanelShowsTheStoredBoostersEveryTimeItOpens) {
    PlayerPrefs::SetInt(Keys::BOOSTER_HEALTH, 3);
    PlayerPrefs::SetInt(Keys::BOOSTER_STRENGH, 0);
    PlayerPrefs::SetInt(Keys::BOOSTER_KILL, 1);
    load("Classic_1");
    startFight();
    // Only the wallet's live count is set, not the stored coins, so the 120 on the panel has to
    // come from Wallet::coin.
    Wallet::coin = 120;
    screens().click_Pause();
    ASSERT_TRUE(visible(kPausePanel)) << "the first opening stays open";
    // Work put off to a later frame by the first activation gets its chance to run here, and must
    // not close the panel again.
    frames(2);
    ASSERT_TRUE(visible(kPausePanel));
    EXPECT_EQ(PauseGameScript::Instance.get(), objectAt(kPausePanel)->GetComponent<PauseGameScript>());
    EXPECT_EQ(shown("Coins"), "120");
    EXPECT_EQ(shown("Boosters/Health/Count"), "3");
    EXPECT_EQ(shown("Boosters/Strength/Count"), "0");
    EXPECT_EQ(shown("Boosters/KillAll/Count"), "1");
    EXPECT_FALSE(blocked("Health"));
    // A stock of 0 shows the overlay, while a single KillAll is enough to keep it hidden.
    EXPECT_TRUE(blocked("Strength"));
    EXPECT_FALSE(blocked("KillAll"));

    closeAd();  // the pause's interstitial
    press(kResume);
    PlayerPrefs::SetInt(Keys::BOOSTER_KILL, 0);
    PlayerPrefs::SetInt(Keys::BOOSTER_HEALTH, 10000000);  // the first run's stock
    Wallet::coin = 90;
    // No frame runs after this call, so the texts and overlays must be up to date as soon as it
    // returns, not on the next update.
    screens().click_Pause();
    EXPECT_EQ(shown("Coins"), "90");
    EXPECT_EQ(shown("Boosters/KillAll/Count"), "0");
    // Large stocks are shortened to fit: 10000000 is shown as 10M.
    EXPECT_EQ(shown("Boosters/Health/Count"), "10M");
    EXPECT_TRUE(blocked("KillAll"));
}

TEST_F(PauseOverviewTest, TheEndlessModeNeverGreysABoosterOut) {
    load("Classic_1");
    auto* overview = objectAt(kPausePanel)->GetComponent<PauseGameScript>();
    // Set before the panel opens, because opening it is what must leave state true in this mode.
    screens().EndlessMode = true;
    screens().click_Pause();
    frames(1);
    EXPECT_TRUE(overview->state);
    // Even a direct call with all three arguments true has to leave each overlay hidden in this
    // mode.
    overview->setStateBlock(true, true, true);
    EXPECT_FALSE(blocked("Health"));
    EXPECT_FALSE(blocked("Strength"));
    EXPECT_FALSE(blocked("KillAll"));
    screens().EndlessMode = false;
}

// The ad banner (320 x 50 of a 1280 x 720 screen, on the bottom edge) must
// leave the booster row free, and the row must not run into the buttons.
TEST_F(PauseOverviewTest, TheBoosterRowClearsTheBannerAt16By9And4By3) {
    Screen::setSize(1280, 720);
    load("Classic_1");
    startFight();
    screens().click_Pause();
    frames(1);
    auto screenRect = [&](const char* name) {
        return objectAt(kPausePanel + "/" + name)->GetComponent<RectTransform>()->screenRect();
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Screen::setSize(w, h);
        // The layout needs a frame to take up the new size; rectangles read before it could still
        // belong to the old one.
        frames(1);
        // The banner scales with the screen's height: 50 pixels at 720, 75 at 1080 and about 53 at
        // 768.
        float bannerTop = float(h) * 50.f / 720.f;
        Rect row = screenRect("Boosters"), home = screenRect("Home");
        EXPECT_GT(row.y, bannerTop) << "the row's bottom edge";
        // The row's top edge must lie below the bottom edge of Home, so the order upward is
        // banner, row, button.
        EXPECT_GT(home.y, row.yMax()) << "the Home button's bottom edge";
        EXPECT_LT(screenRect("Title").yMax(), float(h));
    }
    Screen::setSize(1280, 720);
}

// The fight's top bar and the end screen's bottom rows keep clear of each
// other and of the banner (320 x 50 of 1280 x 720 at the bottom centre) at
// every shape of screen: 16:9, 4:3, 5:4 and the wide phones.
TEST_F(PauseOverviewTest, TheTopBarAndTheEndScreenRowsClearEachOtherAndTheBanner) {
    load("Classic_1");
    startFight();
    auto rectOf = [&](const std::string& path) { return objectAt(path)->GetComponent<RectTransform>()->screenRect(); };
    // Two rectangles are apart when one ends before the other begins on either axis. Touching
    // counts as apart: an xMax of 100 beside an x of 100 passes.
    auto apart = [](const Rect& a, const Rect& b) {
        return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    };
    const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}, {1280, 1024}, {2400, 1080}, {2532, 1170}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Screen::setSize(w, h);
        frames(1);
        Rect pause = rectOf("Canvas/btnPause");
        EXPECT_TRUE(apart(pause, rectOf("Canvas/GUIPlay/EneHealthBar"))) << "the enemy's bar";
        EXPECT_TRUE(apart(pause, rectOf("Canvas/GUIPlay/PlaHealthBar"))) << "the player's bar";
    }
    killEnemies();
    realSeconds(5);
    ASSERT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/Buttons/Row/NextLevel"));
    // Switched on by hand so that the hint takes part in the layout whatever the fight's result
    // did with it.
    objectAt("LevelScreens/ScreensCanvas/EndGame/Note")->SetActive(true);
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h << ", end screen");
        Screen::setSize(w, h);
        frames(1);
        float bannerTop = float(h) * 50.f / 720.f;
        // Only heights are compared, so each row must clear the banner's top even where it lies to
        // the side of the centred banner.
        for (const char* row : {"Buttons/Row/Home", "Buttons/Row/Levels", "Buttons/Row/Restart", "Buttons/Row/NextLevel",
                                "Note", "Progress"})
            EXPECT_GT(rectOf(std::string("LevelScreens/ScreensCanvas/EndGame/") + row).y, bannerTop) << row;
        // From here the checks climb the screen: hint, progress, missions, coins, each bottom edge
        // above the top edge of the one below.
        EXPECT_GT(rectOf("LevelScreens/ScreensCanvas/EndGame/Progress").y,
                  rectOf("LevelScreens/ScreensCanvas/EndGame/Note").yMax()) << "the hint under the progress";
        // MissionA is the top row and MissionC the bottom one, so these two give the outer edges
        // of the block.
        Rect missions[] = {rectOf("LevelScreens/ScreensCanvas/EndGame/Missions/MissionA"),
                           rectOf("LevelScreens/ScreensCanvas/EndGame/Missions/MissionC")};
        EXPECT_GT(missions[1].y, rectOf("LevelScreens/ScreensCanvas/EndGame/Progress").yMax())
            << "the missions over the progress";
        EXPECT_LT(missions[0].yMax(), rectOf("LevelScreens/ScreensCanvas/EndGame/TitleWin/Coins").y)
            << "the missions under the coins";
    }
    Screen::setSize(1280, 720);
}
