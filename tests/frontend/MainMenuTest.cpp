// The main menu as a player meets it: the first run, the mode list with
// buying a mode, the level list with its stars, the play button's track, the
// way back from a won level, the hand-over scene, the mute toggle and the
// privacy notice.
#include <filesystem>
#include <functional>
#include <fstream>

#include "support/LevelFixture.h"
#include "support/MenuSaves.h"
#include "support/TempDir.h"

#include "frontend/MenuExtras.h"
#include "frontend/MenuFocus.h"
#include "match/LevelScreens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/DailyReward.h"
#include "state/ModeTable.h"
#include "services/LeaderboardPoster.h"
#include "services/SharingRewards.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/ModeTable.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {
// Both are full paths from the Canvas root, so they can go to visible() and press() as they are;
// object() cuts the root off again before it searches.
const char* kModes = "Canvas/GUISelectMode";
const char* kLevels = "Canvas/GUISelect";

// Cards and level buttons are numbered from 1, while the mode table's array counts from 0: mode(4)
// is the card of table["modes"][3].
std::string mode(int n) { return std::string(kModes) + "/Modes/Mode" + std::to_string(n); }
std::string level(int n) { return std::string(kLevels) + "/Levels/Level" + std::to_string(n); }
}  // namespace

// Tests write the save first and load the Start scene afterwards, because the menu is checked
// against what it finds in PlayerPrefs when it opens. A test that opens its own settings file or
// resets the store does so before returningPlayer(), so that these values land in the right store.
// The helpers take full "Canvas/..." paths and work on whichever scene is loaded at that moment.
class MainMenuTest : public LevelTest {
protected:
    // A player who has been here before: the first run is behind them.
    void returningPlayer(int coins) {
        // Without this marker an empty store counts as a first run, and the defaults, 300 coins
        // among them, would be written.
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        PlayerPrefs::SetInt(Keys::Classicunlocked, 1);
        // A level's key holds 1 to 3 for the stars won, or 4 for a level that is open but not won
        // yet. A level with no key is locked, so here just the first Classic level can be played.
        PlayerPrefs::SetInt(Keys::Classic1, 4);
        PlayerPrefs::SetInt(Keys::COIN, coins);
        PlayerPrefs::SetInt(Keys::privacyPanel, 1);
        // An unclaimed reward would put the daily window over the menu that the tests are about to
        // press.
        claimTodaysDailyReward();
    }
    GameObject* object(const std::string& path) const {
        // Find() searches below the Canvas transform, so the leading "Canvas/" is cut off by its
        // length, without being compared: "Canvas/Coins/Amount" is looked up as "Coins/Amount". A
        // path that leads nowhere gives nullptr.
        Transform* t = FindObject("Canvas")->transform().Find(path.substr(std::string("Canvas/").size()));
        return t ? &t->gameObject() : nullptr;
    }
    // The path must exist and carry a Text, as neither lookup is checked here; interactable() asks
    // the same for a Button.
    std::string textOf(const std::string& path) const { return object(path)->GetComponent<Text>()->text; }
    bool interactable(const std::string& path) const { return object(path)->GetComponent<Button>()->interactable; }
    // Needs the start panel to be open, so it follows directly after load("Start"). It passes
    // through the continue panel and ends with the mode list ready to be pressed.
    void openModeList() {
        press("Canvas/GUIStart/OnePlayer");
        frames(1);
        press("Canvas/GUIContinue/Modes");
        realSeconds(0.6f);  // the fresh buttons' lock-out
    }
    int litStars(int levelNumber) const {
        int lit = 0;
        // The stars are the children Star0 to Star2, and a lit star is one that is visible; a
        // level with two stars won gives 2.
        for (int s = 0; s < 3; ++s) lit += visible(level(levelNumber) + "/Star" + std::to_string(s)) ? 1 : 0;
        return lit;
    }
};

TEST_F(MainMenuTest, FirstRunWritesTheDefaultsOnlyOnce) {
    load("Start");
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), "300");
    EXPECT_EQ(PlayerPrefs::GetFloat(Keys::GAMESPEED), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Classic1), 4);
    EXPECT_TRUE(visible("Canvas/PrivacyPanel"));

    // Both values differ from the defaults of 300 coins and 4, so a second write of the defaults
    // would show up in the checks below.
    PlayerPrefs::SetInt(Keys::COIN, 40);  // spent since
    PlayerPrefs::SetInt(Keys::Classic1, 3);
    load("Start");
    load("Start");
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), "40");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Classic1), 3);

    // A lost marker in a save that holds progress is put back, the progress kept.
    PlayerPrefs::DeleteKey(Keys::FirstTimePlayGame);
    // The save still holds 40 coins and a won level, so the missing marker alone must not make
    // this a first run: 300 coins here would mean the progress was overwritten.
    load("Start");
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), "40");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Classic1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FirstTimePlayGame), 1);
}

// Covers the edge of the price check, 300 coins against a price of 300; the test with 299 coins
// covers the other side.
TEST_F(MainMenuTest, BuyingAModeWithExactlyItsPriceLeavesNothingAndOpensItsFirstLevelOnly) {
    TempFolder folder("menu-buy");
    auto file = folder / "settings.json";
    // The file has to be open before the save is filled, since the purchase is later checked by
    // reading this file.
    PlayerPrefs::open(file);
    returningPlayer(300);  // the weapons mode costs 300
    load("Start");
    openModeList();
    ASSERT_TRUE(visible(kModes));
    EXPECT_EQ(textOf(mode(2) + "/Title"), "Weapons");
    EXPECT_EQ(textOf(mode(2) + "/Unlock/Price"), "300");
    EXPECT_TRUE(visible(mode(2) + "/Lock"));
    EXPECT_FALSE(interactable(mode(2)));

    press(mode(2) + "/Unlock");
    // The balance lives in the wallet and is drawn twice, on the mode list and on the main canvas;
    // all three must change with the purchase, without the menu being loaded again.
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(textOf(std::string(kModes) + "/Coins/Amount"), "0");
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), "0");
    EXPECT_FALSE(visible(mode(2) + "/Unlock"));
    EXPECT_FALSE(visible(mode(2) + "/Lock"));
    EXPECT_TRUE(interactable(mode(2)));
    // Kept on disk at once, without another save.
    std::ifstream saved(file);
    // The file is parsed directly instead of asking PlayerPrefs, which could answer from memory.
    // It is read before the next press, so no later action can have done the saving.
    nlohmann::json onDisk = nlohmann::json::parse(saved);
    EXPECT_EQ(onDisk["ints"]["COIN"], 0);
    EXPECT_EQ(onDisk["ints"]["Weaponsunlocked"], 1);
    // 4 marks the first level as open without stars. The second level must have no key at all, not
    // a zero.
    EXPECT_EQ(onDisk["ints"]["Weapons1"], 4);
    EXPECT_FALSE(onDisk["ints"].contains("Weapons2"));

    press(mode(2));
    realSeconds(0.6f);
    ASSERT_TRUE(visible(kLevels));
    EXPECT_EQ(textOf(std::string(kLevels) + "/Title"), "Weapons");
    EXPECT_TRUE(interactable(level(1)));
    EXPECT_EQ(litStars(1), 0);
    EXPECT_FALSE(interactable(level(2)));
    // A locked level inside the mode stays visible under its block, while buttons past the mode's
    // last level are hidden altogether.
    EXPECT_TRUE(visible(level(2) + "/Block"));
    EXPECT_TRUE(visible(level(3)));
    EXPECT_FALSE(visible(level(4)));  // the mode has three levels
}

TEST_F(MainMenuTest, BuyingAModeKeepsTheStarsAlreadyWonOnItsFirstLevel) {
    returningPlayer(300);
    // The quick-play track entered the mode before it was bought.
    PlayerPrefs::SetInt("Weapons1", 3);
    // The second level is already open while Weaponsunlocked is still unset, so the purchase meets
    // progress that it must leave alone.
    PlayerPrefs::SetInt("Weapons2", 4);
    load("Start");
    openModeList();
    // Three levels with three stars each make 9. The first level adds its 3, and the 4 of the
    // second adds nothing, as it means open and not won.
    EXPECT_EQ(textOf(mode(2) + "/Stars/Count"), "3/9");
    press(mode(2) + "/Unlock");
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Weaponsunlocked"), 1);
    // Opening the first level by writing 4 over this value would wipe the stars and turn the card
    // back to 0/9.
    EXPECT_EQ(PlayerPrefs::GetInt("Weapons1"), 3);
    EXPECT_EQ(textOf(mode(2) + "/Stars/Count"), "3/9");
    press(mode(2));
    realSeconds(0.6f);
    EXPECT_EQ(litStars(1), 3);
    EXPECT_TRUE(interactable(level(2)));
}

TEST_F(MainMenuTest, NotEnoughCoinsForAModeChangesNothing) {
    // One coin short of the price of 300.
    returningPlayer(299);
    load("Start");
    openModeList();
    press(mode(2) + "/Unlock");
    EXPECT_EQ(Wallet::coin, 299);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 299);
    // HasKey is used because GetInt could not tell a missing key from a stored zero; a refused
    // purchase must not leave a key behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("Weaponsunlocked"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Weapons1"));
    EXPECT_TRUE(visible(mode(2) + "/Unlock"));
    EXPECT_FALSE(interactable(mode(2)));
    EXPECT_EQ(textOf(std::string(kModes) + "/Coins/Amount"), "299");
}

TEST_F(MainMenuTest, ModeCardsCountTheirStarsAndTheLevelListShowsThem) {
    returningPlayer(0);
    PlayerPrefs::SetInt("Classic1", 3);
    PlayerPrefs::SetInt("Classic2", 1);
    PlayerPrefs::SetInt("Classic3", 4);  // open, not won: counts nothing
    PlayerPrefs::SetInt("Weaponsunlocked", 1);
    PlayerPrefs::SetInt("Weapons1", 2);
    load("Start");
    // The sum runs across modes: 3 + 1 from Classic and 2 from Weapons. It is already there once
    // the menu has loaded, before the mode list is opened.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::TOTALSTAR), 6);
    openModeList();
    // 3 + 1 stars out of ten levels times three. Adding up the raw values would give 8, because of
    // the 4 on the third level.
    EXPECT_EQ(textOf(mode(1) + "/Stars/Count"), "4/30");
    EXPECT_EQ(textOf(mode(2) + "/Stars/Count"), "2/9");
    EXPECT_EQ(textOf(mode(4) + "/Stars/Count"), "0/15");  // Boxing: five levels, locked
    EXPECT_TRUE(visible(mode(4) + "/Unlock"));

    press(mode(1));
    realSeconds(0.6f);
    EXPECT_EQ(textOf(level(1) + "/Number"), "1");
    EXPECT_EQ(litStars(1), 3);
    EXPECT_EQ(litStars(2), 1);
    EXPECT_EQ(litStars(3), 0);
    EXPECT_TRUE(interactable(level(3)));
    // Level 4 has no key and is locked; level 10 is the last of the mode, so it is still shown and
    // level 11 is not.
    EXPECT_FALSE(interactable(level(4)));
    EXPECT_TRUE(visible(level(10)));
    EXPECT_FALSE(visible(level(11)));

    // A mode whose levels are not built yet is listed as coming, with nothing to buy.
    std::ifstream file(std::filesystem::path(FLAIL_ASSETS_DIR) / "modes.json");
    nlohmann::json table = nlohmann::json::parse(file);
    // Index 3 is the fourth card, Boxing. The change is made to the parsed copy and handed over
    // before the menu loads again, so the asset file stays as it is.
    table["modes"][3]["maxLevel"] = 0;
    ASSERT_TRUE(setModeTable(table));
    load("Start");
    openModeList();
    EXPECT_EQ(textOf(mode(4) + "/Stars/Count"), "SOON");
    EXPECT_FALSE(visible(mode(4) + "/Unlock"));
}

TEST_F(MainMenuTest, ALevelButtonStartsItsLevelAfterHalfARealSecondAtTheSavedSpeed) {
    returningPlayer(0);
    PlayerPrefs::SetInt("Classic1", 2);
    PlayerPrefs::SetInt("Classic2", 4);
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 7.5f);
    load("Start");
    openModeList();
    press(mode(1));
    realSeconds(0.6f);
    // With game time stopped, a delay counted in scaled time would not run out, so the level can
    // start just if the wait uses real seconds.
    Time::setTimeScale(0);
    press(level(2));
    // The two waits bracket the half second: at 0.4 s the menu is still up, at 0.6 s the level has
    // loaded.
    realSeconds(0.4f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    realSeconds(0.2f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_2");
    EXPECT_EQ(MatchFlags::speedVelocity, 7.5f);
    // The level's value before the start decides this: Classic2 holds 4, open and not won, so it
    // is no replay, while Classic1 with its 2 stars is one further down.
    EXPECT_FALSE(ModeInPlay::replay);
    EXPECT_EQ(ModeInPlay::keyModeNext, "Weapons");

    load("Start");
    openModeList();
    press(mode(1));
    realSeconds(0.6f);
    press(level(1));
    realSeconds(0.6f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_1");
    EXPECT_TRUE(ModeInPlay::replay);  // won before
}

TEST_F(MainMenuTest, PlayButtonFollowsTheTrackAcrossModesAndWrapsToTheFirst) {
    struct Case {
        // trackMode is an index from 0 into the twelve modes and trackLevel a level number from 1.
        // Indexes past the end wrap round: 12 gives mode 0, Classic, and 13 gives mode 1, Weapons.
        int trackMode, trackLevel;
        const char* scene;
        const char* next;
    } cases[] = {
        {0, 10, "Classic_10", "Weapons"},  // the last level of a mode
        {1, 3, "Weapons_3", "Spikes"},
        {2, 1, "Spikes_1", "Boxer"},
        {3, 5, "Boxer_5", "Guns"},
        {5, 3, "Waves_3", "Crowd"},
        {11, 4, "Legend_4", "Classic"},    // the last mode's next is the first
        {12, 3, "Classic_3", "Weapons"},   // after the twelfth mode: the first
        {13, 2, "Weapons_2", "Spikes"},
        {3, 1, "Guns_1", "Crowd"},         // modes without levels are skipped (table below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Matches the last row alone, as the other row with index 3 has level 5. Index 3 is Boxer,
        // which is passed over for Guns; the mode after Guns is Waves, also passed over, so the
        // next one is Crowd. The row has to stay last, because the changed table would also apply
        // to rows after it.
        if (c.trackMode == 3 && c.trackLevel == 1) {
            // The real table with Boxer and Waves not built: both are passed over.
            std::ifstream file(std::filesystem::path(FLAIL_ASSETS_DIR) / "modes.json");
            nlohmann::json table = nlohmann::json::parse(file);
            // Taken by reference, so that the zero is written into the table itself and not into a
            // copy of the record.
            for (auto& record : table["modes"])
                if (record["keyMode"] == "Boxer" || record["keyMode"] == "Waves") record["maxLevel"] = 0;
            ASSERT_TRUE(setModeTable(table));
        }
        // Clears what the previous row left in the store, the marker and coins included, so
        // returningPlayer() has to run again after it.
        PlayerPrefs::reset();
        returningPlayer(0);
        PlayerPrefs::SetFloat(Keys::GAMESPEED, 3.0f);
        // Despite its name this key holds the index of the mode, not a level's name.
        PlayerPrefs::SetInt(Keys::currentLevelName, c.trackMode);
        PlayerPrefs::SetInt(Keys::currentLevel, c.trackLevel);
        load("Start");
        press("Canvas/GUIStart/Play");
        frames(2);
        EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
        EXPECT_EQ(ModeInPlay::keyModeNext, c.next);
        EXPECT_EQ(MatchFlags::speedVelocity, 3.0f);
    }
}

TEST_F(MainMenuTest, WinningTheTwelfthModesLastTrackLevelTakesTheTrackToTheFirstMode) {
    nlohmann::json modes = nlohmann::json::array();
    // Eleven filler modes put Classic at index 11, the last place, so a real Classic scene can be
    // played as the twelfth mode.
    for (int i = 0; i < 11; ++i) modes.push_back({{"keyMode", "M" + std::to_string(i)}, {"maxLevel", 1}});
    modes.push_back({{"keyMode", "Classic"}, {"maxLevel", 10}});
    ASSERT_TRUE(setModeTable({{"modes", modes}}));
    PlayerPrefs::SetInt(Keys::currentLevelName, 11);
    // Winning level 9 of a mode with maxLevel 10 is expected to end the track's stay in that mode:
    // the index goes from 11 to 0 instead of 12, and the level back to 1.
    PlayerPrefs::SetInt(Keys::currentLevel, 9);
    PlayerPrefs::SetInt(Keys::maxLevel, 10);
    load("Classic_9");
    startFight();
    killEnemies();
    realSeconds(2.2f);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::currentLevelName), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::currentLevel), 1);
    EXPECT_EQ(ModeInPlay::nameMode, "M0");
}

TEST_F(MainMenuTest, LeavingAWonLevelForTheLevelListLandsOnTheLevelListOnce) {
    returningPlayer(0);
    load("Classic_1");
    startFight();
    killEnemies();
    realSeconds(2.2f);
    press("LevelScreens/ScreensCanvas/EndGame/Buttons/Row/Levels");
    realSeconds(0.9f);
    // Stops the test here on failure, since the checks below look for panels on the menu's own
    // canvas.
    ASSERT_EQ(SceneManager::activeSceneName(), "Start");
    EXPECT_TRUE(visible(kLevels));
    EXPECT_FALSE(visible("Canvas/GUIStart"));
    EXPECT_EQ(textOf(std::string(kLevels) + "/Title"), "Classic");
    EXPECT_TRUE(interactable(level(2)));  // the next level is open
    EXPECT_TRUE(interactable(level(1)));

    // The wish to land on the level list must be used up by the first visit, or each later load of
    // the menu would skip the start panel.
    load("Start");  // a later visit opens on the start panel
    EXPECT_TRUE(visible("Canvas/GUIStart"));
    EXPECT_FALSE(visible(kLevels));
}

TEST_F(MainMenuTest, HandOverSceneWaitsRealSecondsRunsTimeAgainAndOpensTheMenu) {
    returningPlayer(0);
    Time::setTimeScale(0);  // left from a paused level
    load("Loading");
    // Time has to run again as soon as the scene is loaded, before the wait is over, or the menu
    // would inherit the paused level's zero scale.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The waits bracket the moment of the change: still the hand-over scene after 1.3 s, the menu
    // by 1.7 s in all.
    realSeconds(1.3f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    realSeconds(0.4f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
}

TEST_F(MainMenuTest, MuteTogglesTheGlobalPauseAndItsPictureFollows) {
    returningPlayer(0);
    load("Start");
    // The pointer belongs to the loaded scene and is kept for the whole test, which works because
    // no other scene is loaded after this.
    Image* picture = object("Canvas/Sound/Picture")->GetComponent<Image>();
    EXPECT_EQ(picture->sprite.name(), "circle");
    press("Canvas/Sound");
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(picture->sprite.name(), "ring");
    press("Canvas/Sound");
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(picture->sprite.name(), "circle");
}

TEST_F(MainMenuTest, AcceptedPrivacyNoticeIsSavedAndNotShownAgain) {
    TempFolder folder("menu-privacy");
    PlayerPrefs::open(folder / "settings.json");
    // The store is new and returningPlayer() is left out on purpose, as it would mark the notice
    // as accepted.
    load("Start");
    ASSERT_TRUE(visible("Canvas/PrivacyPanel"));
    press("Canvas/PrivacyPanel/Card/Accept");
    EXPECT_FALSE(visible("Canvas/PrivacyPanel"));
    PlayerPrefs::open(folder / "settings.json");  // as the next run reads it
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::privacyPanel), 1);
    load("Start");
    EXPECT_FALSE(visible("Canvas/PrivacyPanel"));
}

TEST_F(MainMenuTest, ExitAsksFirstAndQuittingSavesTheStore) {
    TempFolder folder("menu-exit");
    PlayerPrefs::open(folder / "settings.json");
    returningPlayer(0);
    load("Start");
    press("Canvas/GUIStart/Exit");
    ASSERT_TRUE(visible("Canvas/GUIExit"));
    press("Canvas/GUIExit/Card/No");
    EXPECT_FALSE(visible("Canvas/GUIExit"));
    EXPECT_FALSE(engine->quitRequested());

    press("Canvas/GUIStart/Exit");
    // Set after the prompt is opened again, so that it is the quit itself that has to bring this
    // value to the file.
    PlayerPrefs::SetInt(Keys::LevelCompleted, 7);  // written, not yet saved
    press("Canvas/GUIExit/Card/Yes");
    frames(1);
    EXPECT_EQ(engine->quitRequested(), 0);
    PlayerPrefs::open(folder / "settings.json");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelCompleted), 7);
}

// Escape over a window on top of the menu closes that window, and only that.
TEST_F(MainMenuTest, EscapeClosesTheWindowOnTopBeforeAskingToQuit) {
    returningPlayer(0);
    load("Start");
    realSeconds(1.2f);
    struct Case {
        const char* name;
        // Finds the window and returns it; the loop does the showing with SetActive. Each lookup
        // runs when its row is reached, not when the table is built.
        std::function<GameObject*()> open;
    };
    const Case cases[] = {
        {"daily reward", [] { return DailyReward::Instance->winDaily.get(); }},
        {"privacy notice", [this] { return scene().FindObjectOfType<MenuExtras>()->privacyPanel.get(); }},
        {"leaderboards", [this] { return scene().FindObjectOfType<LeaderboardPoster>()->boardsScreen.get(); }},
        {"sharing", [] { return SharingRewards::Instance->faceWindow.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* window = c.open();
        ASSERT_NE(window, nullptr);
        window->SetActive(true);
        Input::keyDown("Escape");
        frames(1);
        internal::beginInputFrame();
        Input::keyUp("Escape");
        frames(1);
        internal::beginInputFrame();
        EXPECT_FALSE(window->activeInHierarchy());
        // One key press must not be handled twice, once by the window and again by the menu
        // underneath.
        EXPECT_FALSE(visible("Canvas/GUIExit")) << "no quit prompt behind it";
        EXPECT_TRUE(visible("Canvas/GUIStart"));
    }
}

TEST_F(MainMenuTest, EscapeBacksOutOfEachPanelAndAsksBeforeQuitting) {
    returningPlayer(0);
    load("Start");
    // One press, one frame each way; without a window the test starts each input frame.
    auto escape = [&] {
        Input::keyDown("Escape");
        frames(1);
        internal::beginInputFrame();
        Input::keyUp("Escape");
        frames(1);
        internal::beginInputFrame();
    };
    // The way in sets up the whole chain that Escape then walks back: level list, mode list,
    // continue panel, start panel, quit prompt.
    openModeList();
    press(mode(1));
    realSeconds(0.6f);
    ASSERT_TRUE(visible(kLevels));
    escape();
    EXPECT_TRUE(visible(kModes));
    EXPECT_FALSE(visible(kLevels));
    escape();
    EXPECT_TRUE(visible("Canvas/GUIContinue"));
    escape();
    EXPECT_TRUE(visible("Canvas/GUIStart"));
    EXPECT_FALSE(visible("Canvas/GUIContinue"));
    escape();
    EXPECT_TRUE(visible("Canvas/GUIExit"));
    // Escape on the prompt counts as No: it closes the prompt and does not quit.
    escape();
    EXPECT_FALSE(visible("Canvas/GUIExit"));
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MainMenuTest, ArrowKeysMoveAVisibleFocusOverTheLevelGridAndEnterStartsTheLevel) {
    returningPlayer(0);
    // Opens the first seven levels, so that the focus has a target one row down.
    for (int n = 1; n <= 7; ++n) PlayerPrefs::SetInt("Classic" + std::to_string(n), 4);
    load("Start");
    openModeList();
    press(mode(1));
    realSeconds(0.6f);
    auto key = [&](const char* name) {
        Input::keyDown(name);
        frames(1);
        internal::beginInputFrame();
        Input::keyUp(name);
        frames(1);
        internal::beginInputFrame();
    };
    // Belongs to the Start scene, so it is not used any more once Return has loaded the level.
    auto* focus = FindObject("StartManager")->GetComponent<MenuFocus>();
    key("Down");  // the first key only shows the focus
    ASSERT_NE(focus->focused.get(), nullptr);
    EXPECT_EQ(focus->focused->name(), "Level1");
    EXPECT_TRUE(visible("FocusCanvas/Focus"));
    key("Right");
    EXPECT_EQ(focus->focused->name(), "Level2");
    // The grid has five levels in a row, so down adds 5: from level 2 to level 7.
    key("Down");
    EXPECT_EQ(focus->focused->name(), "Level7");
    // Left and back again must end on the same button, so a step sideways keeps to its row.
    key("Left");
    key("Right");
    EXPECT_EQ(focus->focused->name(), "Level7");
    key("Down");  // level 12 is locked and hidden: nothing below takes the focus
    EXPECT_EQ(focus->focused->name(), "Level7");
    key("Return");
    // Return starts the focused level by the same route as a press, so the half-second delay has
    // to pass here too.
    realSeconds(0.6f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_7");
}
