// The main menu's continue entry (the last level started, played again) and
// the star total added up over the mode list.
#include "support/LevelFixture.h"

#include "frontend/ContinueEntry.h"
#include "frontend/StarTotal.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UIGraphics.h"
#include "progression/ButtonMode.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {
// Stores a mode and level as the last ones started, opens the menu's continue panel, then checks
// its text and the scene that a press leads to. The settings have to be written before openPanel,
// which loads the Start scene that shows them. A usable entry leads into its level after a short
// fade, and an unusable one leaves the player in the menu. The star total is tested apart from
// this, on a small list built for it.
const std::string kContinue = "Canvas/GUIContinue/Continue";
}

class ContinueTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        PlayerPrefs::SetInt(Keys::Classicunlocked, 1);
        PlayerPrefs::SetInt(Keys::Classic1, 4);
        PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    }
    void openPanel() {
        load("Start");
        press("Canvas/GUIStart/OnePlayer");
        // Gives the panel opened by the press two frames before its texts are read.
        frames(2);
    }
    std::string textOf(const std::string& path) const { return objectAt(path)->GetComponent<Text>()->text; }
};

TEST_F(ContinueTest, TheLastLevelStartedIsOfferedAndPlayedAgainAsANewPlay) {
    PlayerPrefs::SetString(Keys::MODE_CONTINUE, "Classic");
    PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, 3);
    PlayerPrefs::SetInt(Keys::BESTKILL, 12);
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 6.5f);
    openPanel();
    // Raised after the panel is open and before the press, so finding it false later shows that
    // continuing cleared it.
    ModeInPlay::replay = true;  // the level list's flag for a level won before
    EXPECT_EQ(textOf(kContinue + "/Info"), "< Classic 3 >");
    // The leading space is part of the text shown.
    EXPECT_EQ(textOf("Canvas/GUIContinue/Endless/Best"), " 12");

    press(kContinue);
    realSeconds(0.4f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");  // fading out first
    EXPECT_FALSE(ModeInPlay::replay);                        // its missions are recorded
    // Brings the wait to 0.6 seconds in all, so the level must load between 0.4 and 0.6 real
    // seconds after the press.
    realSeconds(0.2f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_3");
    EXPECT_EQ(ModeInPlay::nameMode, "Classic");
    EXPECT_EQ(ModeInPlay::nameLevel, "3");
    EXPECT_EQ(MatchFlags::speedVelocity, 6.5f);
}

TEST_F(ContinueTest, AContinuedLevelWonBeforePaysNoReplayBonusAndRecordsItsMissions) {
    PlayerPrefs::SetString(Keys::MODE_CONTINUE, "Classic");
    PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, 1);
    PlayerPrefs::SetInt(Keys::Classic1, 2);  // won before, mission C missed
    PlayerPrefs::SetInt(Keys::mission("Classic", "1", 'A'), 1);
    PlayerPrefs::SetInt(Keys::mission("Classic", "1", 'B'), 1);
    PlayerPrefs::SetInt(Keys::COIN, 300);
    openPanel();
    press(kContinue);
    realSeconds(0.6f);
    // Stops the test if the level did not load, because the fight steps below need its fighters.
    ASSERT_EQ(SceneManager::activeSceneName(), "Classic_1");
    startFight();
    killEnemies();
    realSeconds(2.2f);
    ASSERT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/TitleWin"));
    // 300 and 10 for the one kill make 310; a replay bonus would push it higher.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 310);  // the kill only
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", 'C')), 1);
    // The stored 2 rises to 3 now that the missing mission C is done.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Classic1), 3);
}

TEST_F(ContinueTest, NothingToContinueIsSaidAndTheButtonDoesNothing) {
    struct Case {
        const char* why;
        const char* mode;
        int level;
    } cases[] = {
        {"never started", nullptr, 0},
        {"a mode the table does not know", "../Start", 1},
        {"a level past the mode's end", "Classic", 11},
        {"level 0", "Classic", 0},
    };
    for (const Case& c : cases) {
        // Clears the mode left by the case before, since a case with a null mode relies on the key
        // being absent.
        PlayerPrefs::DeleteKey(Keys::MODE_CONTINUE);
        if (c.mode) PlayerPrefs::SetString(Keys::MODE_CONTINUE, c.mode);
        PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, c.level);
        openPanel();
        EXPECT_EQ(textOf(kContinue + "/Info"), "< Unavailable >") << c.why;
        EXPECT_EQ(textOf("Canvas/GUIContinue/Endless/Best"), " 0") << c.why;
        press(kContinue);
        // Longer than the 0.6 seconds a working continue needs, so a late scene change would still
        // be caught.
        realSeconds(1);
        EXPECT_EQ(SceneManager::activeSceneName(), "Start") << c.why;
        EXPECT_TRUE(visible("Canvas/GUIContinue")) << c.why;
    }
}

TEST_F(ContinueTest, StarTotalIsTheSumOverTheModeButtonsUnderIt) {
    // A sits directly under the list, B one level deeper inside Row, and Elsewhere outside it. The
    // search must therefore go below the direct children yet stay within the list.
    GameObject* list = build(R"({"objects": [{"name": "List", "components": [{"type": "StarTotal"}],
        "children": [{"name": "A", "components": [{"type": "ButtonMode"}]},
                     {"name": "Row", "children": [{"name": "B", "components": [{"type": "ButtonMode"}]}]}]},
        {"name": "Elsewhere", "components": [{"type": "ButtonMode"}]}]})");
    ASSERT_NE(list, nullptr);
    // The counts are set before the first frame, because the total is taken when that frame runs.
    FindObject("A")->GetComponent<ButtonMode>()->numStarActive = 7;
    list->transform().Find("Row/B")->gameObject().GetComponent<ButtonMode>()->numStarActive = 5;
    FindObject("Elsewhere")->GetComponent<ButtonMode>()->numStarActive = 100;  // not one of its buttons
    Wallet::totalStar = 40;  // an old total, lowered as well as raised
    frames(1);
    // 7 + 5 = 12 replaces the old 40: the sum is neither added to it nor held at the higher value.
    EXPECT_EQ(Wallet::totalStar, 12);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::TOTALSTAR), 12);
    EXPECT_EQ(list->GetComponent<StarTotal>()->buttonMode.size(), 2u);
}
