// The two-player levels: who won as the end panel says it, what the fight
// pays, and each human's joystick steering only their own fighter.
#include <memory>

#include "support/LevelFixture.h"

#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/TwoPlayerScreens.h"
#include "platform/app/Application.h"
#include "app/Game.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidgets.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {

struct Outcome {
    const char* scene;
    bool firstHumanWins;  // the fighter tagged "Enemy" beaten, else the one tagged "Player"
    const char* title;
};

class TwoPlayerTest : public LevelTest, public ::testing::WithParamInterface<Outcome> {
protected:
    // No briefing in a two-player level: the countdown starts by itself.
    void waitForFight() {
        realSeconds(6);
        ASSERT_TRUE(screens().ready());
    }
    GameObject* solo(const std::string& path) {
        Transform* t = FindObject("SoloMode")->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
};

}  // namespace

TEST_P(TwoPlayerTest, EndPanelNamesTheHumanWhoWon) {
    const Outcome& o = GetParam();
    load(o.scene);
    waitForFight();
    ASSERT_TRUE(screens().TwoPlayerLevel);
    ASSERT_TRUE(visible("Canvas/CanvasPlayer2"));
    EXPECT_FALSE(solo("TwoPlayerEndgame")->activeInHierarchy());
    int coins = Wallet::coin;

    if (o.firstHumanWins) killEnemies();
    else killPlayer();
    realSeconds(7);

    ASSERT_TRUE(solo("TwoPlayerEndgame")->activeInHierarchy());
    EXPECT_EQ(solo("TwoPlayerEndgame/txtTitle")->GetComponent<Text>()->text, o.title);
    // The HUD's own title names the same human.
    std::string hudTitle = o.title;
    hudTitle[0] = 'P';
    EXPECT_EQ(resultShows(), hudTitle);
    EXPECT_FALSE(visible("Canvas/CanvasPlayer2"));
    EXPECT_FALSE(visible(kHud));
    EXPECT_FALSE(visible(kEndScreen));  // no single-player screen
    EXPECT_EQ(Wallet::coin, coins);                       // nothing paid for the kill
}

INSTANTIATE_TEST_SUITE_P(Scenes, TwoPlayerTest,
                         ::testing::Values(Outcome{"2 Player", true, "player 1 win !"},
                                           Outcome{"2 Player", false, "player 2 win !"},
                                           Outcome{"2PlayerBoxer", true, "player 1 win !"},
                                           Outcome{"2PlayerBoxer", false, "player 2 win !"}));

using TwoPlayerLevelTest = LevelTest;

TEST_F(TwoPlayerLevelTest, TwoPlayerPauseHidesTheSecondStickUntilResumed) {
    load("2 Player");
    realSeconds(6);
    screens().click_Pause();
    frames(1);
    GameObject& pause = FindObject("SoloMode")->transform().Find("TwoPlayerPauseGame")->gameObject();
    EXPECT_TRUE(pause.activeInHierarchy());
    EXPECT_FALSE(visible(kPausePanel));
    EXPECT_FALSE(visible("Canvas/CanvasPlayer2"));
    TwoPlayerScreens::Instance->click_Resume();  // under the pause's interstitial: nothing
    frames(1);
    EXPECT_TRUE(pause.activeInHierarchy());
    EXPECT_TRUE(MatchFlags::pause);
    closeAd();
    TwoPlayerScreens::Instance->click_Resume();
    frames(1);
    EXPECT_FALSE(pause.activeInHierarchy());
    EXPECT_TRUE(visible("Canvas/CanvasPlayer2"));
    EXPECT_TRUE(visible(kHud));
}

// Two people at one device: the HUD names both, and neither has coins or
// boosters; the pause panel leads home as the end panel does.
TEST_F(TwoPlayerLevelTest, TwoPlayerHudNamesBothPlayersAndThePauseLeadsHome) {
    for (const char* level : {"2 Player", "2PlayerBoxer"}) {
        SCOPED_TRACE(level);
        load(level);
        realSeconds(6);
        EXPECT_EQ(objectAt("Canvas/GUIPlay/PlayerName")->GetComponent<Text>()->text, "PLAYER 1");
        EXPECT_EQ(objectAt("Canvas/GUIPlay/EnemyName")->GetComponent<Text>()->text, "PLAYER 2");
        for (const char* piece : {"Coins", "Strength", "HealthUp", "KillAll", "KillAllB"})
            EXPECT_FALSE(visible(std::string("Canvas/GUIPlay/") + piece)) << piece;
    }
    screens().click_Pause();
    frames(1);
    GameObject& pause = FindObject("SoloMode")->transform().Find("TwoPlayerPauseGame")->gameObject();
    ASSERT_TRUE(pause.activeInHierarchy());
    Transform* menu = pause.transform().Find("Menu");
    ASSERT_NE(menu, nullptr);
    menu->gameObject().GetComponent<Button>()->Press();
    frames(1);
    EXPECT_FALSE(pause.activeInHierarchy());
    realSeconds(0.5f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
}

namespace {

// A two-player level with the screen and its touch input.
class TwoPlayerSticksTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Window::Options options;
        options.headless = true;
        options.drawEveryFrame = false;  // the sticks' layout and touches need no pixels
        window = engine->addSubsystem(std::make_unique<Window>(options));
        ASSERT_TRUE(window->ok()) << window->error();
        engine->addSubsystem(std::make_unique<UISystem>());
    }
    Movement& steering(const char* tag) { return *FindWithTag(tag)->GetComponent<Movement>(); }
    Window* window = nullptr;
};

}  // namespace

TEST_F(TwoPlayerSticksTest, EachHumansStickSteersOnlyTheirOwnFighter) {
    load("2 Player");
    for (int frame = 0; frame < 6 * 60 && !screens().ready(); ++frame) frames(1);  // the countdown
    ASSERT_TRUE(screens().ready());
    Movement& first = steering("Player");
    Movement& second = steering("Enemy");

    // The second human's thumb on the right half, pushed up.
    Input::pointerDown(2, {1000, 200});
    frames(1);
    Input::pointerMove(2, {1000, 320});
    frames(2);
    EXPECT_GT(second.v, 0.5f);
    EXPECT_EQ(first.h, 0);
    EXPECT_EQ(first.v, 0);

    // The first human's thumb on the left half, pushed left, both held.
    Input::pointerDown(1, {300, 200});
    frames(1);
    Input::pointerMove(1, {180, 200});
    frames(2);
    EXPECT_LT(first.h, -0.5f);
    EXPECT_NEAR(first.v, 0, 0.05f);
    EXPECT_GT(second.v, 0.5f);
    EXPECT_NEAR(second.h, 0, 0.05f);

    Input::pointerUp(2, {1000, 320});
    frames(2);
    EXPECT_EQ(second.v, 0);
    EXPECT_LT(first.h, -0.5f);
    Input::pointerUp(1, {180, 200});
    frames(1);
}

TEST_F(TwoPlayerLevelTest, GameSpeedReachesBothFightersWhenATwoPlayerLevelIsLaunchedFirst) {
    ASSERT_EQ(FlailGame().start(), "");  // the first run's defaults
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 3.5f);
    MatchFlags::speedVelocity = 0;
    ASSERT_EQ(FlailGame().start(), "");
    load("2 Player");
    realSeconds(0.5f);
    for (const char* tag : {"Player", "Enemy"})
        EXPECT_FLOAT_EQ(FindWithTag(tag)->GetComponent<Movement>()->speedVelocity, 3.5f) << tag;
}
