// The in-level booster bar: each booster spends one from the stored stock and
// is refused at none, one strength booster per level, kill-all winning the
// level with every kill paid, the resume rules and the "Don't use any
// booster" mission.
#include "support/LevelFixture.h"

#include "camera/SlowMotion.h"
#include "fighter/BodyPart.h"
#include "platform/anim/internal/TweenSystem.h"
#include "state/JoystickHold.h"

#include "fighter/Health.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/ui/UIGraphics.h"
#include "progression/BoosterManager.h"
#include "progression/PauseGameScript.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {

// Button paths are written from the Canvas root, and count() relies on that exact prefix when it
// looks for a button's label.
const char* kHealthButton = "Canvas/GUIPlay/HealthUp";
const char* kStrengthButton = "Canvas/GUIPlay/Strength";
const char* kKillButton = "Canvas/GUIPlay/KillAll";
const char* kOffer = "Canvas/BoosterOffer";

}  // namespace

// Runs the booster tests on real levels. Most follow one order: stock(), load(), startFight(),
// then press a button and compare the stored stock, the label on the bar and the match flags.
class BoosterTest : public LevelTest {
protected:
    // The tween system goes in after LevelTest::SetUp, because the engine must exist before a
    // subsystem can be added to it.
    void SetUp() override {
        LevelTest::SetUp();
        engine->addSubsystem(std::make_unique<TweenSystem>());  // the offer screen pops in
    }
    // Writes only the stored counts, so call it before load(): the bar shows the stock as it was
    // when the level started.
    void stock(int health, int strength, int kill) {
        PlayerPrefs::SetInt(Keys::BOOSTER_HEALTH, health);
        PlayerPrefs::SetInt(Keys::BOOSTER_STRENGH, strength);
        PlayerPrefs::SetInt(Keys::BOOSTER_KILL, kill);
    }
    // PLAY pressed on the briefing, the countdown not yet at its "GO!".
    void inTheCountdown() {
        // About 1.2 seconds into the countdown on return. Callers let another 3.2 seconds or more
        // pass to get beyond "GO!".
        realSeconds(1);
        press(kPlay);
        realSeconds(1.2f);
        ASSERT_NE(countdownShows(), "GO!");
    }
    // Find starts at the Canvas, so the seven characters of "Canvas/" are cut off:
    // "Canvas/GUIPlay/Strength" becomes "GUIPlay/Strength/Count". A missing label gives "?", which
    // fails the comparison instead of dereferencing null.
    std::string count(const std::string& button) const {
        Transform* label = FindObject("Canvas")->transform().Find(button.substr(7) + "/Count");
        return label ? label->gameObject().GetComponent<Text>()->text : "?";
    }
    // The player hurt below the point where the health-up button shows.
    void hurtPlayer() {
        // changeHealth takes the amount to lose and adds it to damage, so a damage of 0 means
        // unhurt.
        playerHealth().changeHealth(playerHealth().health / 2);
        ASSERT_TRUE(visible(kHealthButton));
    }
    // Counts by the deathed flag and not by the number of tagged objects, so a fallen enemy still
    // in the scene is left out. Every object tagged Enemy must have a Health, since the pointer is
    // not checked.
    int aliveEnemies() const {
        int alive = 0;
        for (GameObject* enemy : FindGameObjectsWithTag("Enemy"))
            if (!enemy->GetComponent<Health>()->deathed) ++alive;
        return alive;
    }
};

TEST_F(BoosterTest, TheBarShowsTheStoredCountsWhenTheLevelStarts) {
    // Eight digits, to show that a large stock is written out in full, without shortening or
    // separators.
    stock(10000000, 3, 1);
    load("Classic_1");
    EXPECT_EQ(count(kHealthButton), "10000000");
    EXPECT_EQ(count(kStrengthButton), "3");
    EXPECT_EQ(count(kKillButton), "1");
    // The bar has a second kill-all button, and its label must show the same stock.
    EXPECT_EQ(count("Canvas/GUIPlay/KillAllB"), "1");
}

TEST_F(BoosterTest, EachBoosterSpendsOneFromTheStoreAndIsRefusedAtNone) {
    // The order matters: the index of a case is also the index of its cover in PauseGameScript's
    // blockItem.
    struct Case { const char* button; const char* key; } cases[] = {
        {kHealthButton, Keys::BOOSTER_HEALTH}, {kStrengthButton, Keys::BOOSTER_STRENGH}, {kKillButton, Keys::BOOSTER_KILL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each turn starts from an empty store, so nothing spent in the turn before carries over.
        PlayerPrefs::reset();
        stock(1, 1, 1);
        load("Classic_1");
        startFight();
        // Needed in all three turns: the health button shows only on a hurt player, and the other
        // two boosters must be seen to leave the damage alone.
        hurtPlayer();
        // Kept for the second half, where the same hurt after a fresh load must still be there in
        // full.
        int hurt = playerHealth().damage;
        press(c.button);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0);
        EXPECT_EQ(count(c.button), "0");
        EXPECT_TRUE(BoosterManager::UsedSkill);
        // The pause panel greys out the booster just emptied, and only that one.
        ASSERT_TRUE(PauseGameScript::Instance);
        // Both sides are booleans, so this checks the covers that must be off as well as the one
        // that must be on. In the strength turn only index 1 may be active.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(PauseGameScript::Instance->blockItem[i]->activeSelf(), cases[i].key == c.key) << i;
        EXPECT_EQ(playerHealth().damage == 0, c.key == Keys::BOOSTER_HEALTH);
        EXPECT_EQ(MatchFlags::boosterStrength, c.key == Keys::BOOSTER_STRENGH);
        // Kill-all works over time in a coroutine, so its result is read only after this wait.
        realSeconds(0.6f);
        EXPECT_EQ(aliveEnemies() == 0, c.key == Keys::BOOSTER_KILL);

        // None left: nothing is spent and nothing happens.
        PlayerPrefs::reset();
        stock(0, 0, 0);
        load("Classic_1");
        startFight();
        hurtPlayer();
        press(c.button);
        EXPECT_EQ(playerHealth().damage, hurt);
        EXPECT_FALSE(MatchFlags::boosterStrength);
        // Gives a kill-all that wrongly started the time to show itself before the enemy is
        // counted.
        realSeconds(0.6f);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0);
        EXPECT_EQ(count(c.button), "0");
        EXPECT_FALSE(BoosterManager::UsedSkill);
        EXPECT_EQ(aliveEnemies(), 1);
    }
}

TEST_F(BoosterTest, ASecondStrengthBoosterInOneLevelIsRefusedWithoutSpendingStock) {
    // Two in stock, so the second press is refused by the one-per-level rule and not for lack of
    // stock: 2 goes to 1 and stays there.
    stock(1, 2, 1);
    load("Classic_1");
    startFight();
    press(kStrengthButton);
    press(kStrengthButton);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 1);
    EXPECT_EQ(count(kStrengthButton), "1");
    EXPECT_TRUE(MatchFlags::boosterStrength);

    // The next level allows one again.
    load("Classic_1");
    // Loading a level clears the flag, while the stock of 1 carries over for the next press to
    // spend.
    EXPECT_FALSE(MatchFlags::boosterStrength);
    startFight();
    press(kStrengthButton);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 0);
}

TEST_F(BoosterTest, KillAllWinsTheLevelAndPaysEveryKillAsTheRosterDoes) {
    stock(1, 1, 1);
    load("Classic_10");  // three enemies fighting at once
    startFight();
    ASSERT_EQ(aliveEnemies(), 3);
    int coins = Wallet::coin;
    press(kKillButton);
    // Its flash shows while it works, and goes with the enemies.
    EXPECT_TRUE(visible("Canvas/BattlePart"));
    realSeconds(0.6f);
    EXPECT_FALSE(visible("Canvas/BattlePart"));
    EXPECT_EQ(aliveEnemies(), 0);
    // The three enemies pay 10, 20 and 30, so the wallet must grow by exactly 60, the same sum
    // tempText holds below.
    EXPECT_EQ(Wallet::coin, coins + 10 + 20 + 30);
    EXPECT_EQ(LevelScreens::tempText, 60);
    realSeconds(2.2f);
    EXPECT_TRUE(visible(kTitleWin));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 0);
}

// The kill-all booster's key presses it as a tap does, once for both of the
// bar's kill-all buttons; with the screen flashes off its title shows without
// the white backdrop that flashes the whole screen.
TEST_F(BoosterTest, KillAllByItsKeyWithTheFlashesOffShowsNoWhiteFlash) {
    // Two in stock, so that a key press reaching both kill-all buttons would leave 0 and not 1.
    stock(1, 1, 2);
    PlayerPrefs::SetInt(Keys::SCREEN_FLASHES, 0);
    load("Classic_10");
    startFight();
    ASSERT_EQ(aliveEnemies(), 3);
    Input::keyDown("3");
    frames(1);
    // The key is held for one frame and released in a new input frame, so press and release are
    // not seen together.
    internal::beginInputFrame();
    Input::keyUp("3");
    ASSERT_TRUE(visible("Canvas/BattlePart"));
    // Only the Image component is off. The object itself must stay active, or its Title child
    // would vanish with it.
    EXPECT_FALSE(objectAt("Canvas/BattlePart")->GetComponent<Image>()->enabled()) << "no white flash";
    EXPECT_TRUE(visible("Canvas/BattlePart/Title"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 1) << "one key press, one booster";
    realSeconds(0.6f);
    EXPECT_EQ(aliveEnemies(), 0);
}

TEST_F(BoosterTest, KillAllStartedWithoutTheBarKillsEveryEnemyToo) {
    // As a rewarded video starts it: no press, no pause before.
    load("Classic_10");
    startFight();
    ASSERT_EQ(aliveEnemies(), 3);
    // Runs the coroutine directly on the manager, bypassing the buttons and ActiveBooster, so it
    // must not depend on anything they set up.
    BoosterManager::instance->StartCoroutine(BoosterManager::instance->delayBOOSTER_KILL());
    realSeconds(0.6f);
    EXPECT_EQ(aliveEnemies(), 0);
}

TEST_F(BoosterTest, UsingABoosterFailsTheDontUseAnyBoosterMission) {
    // The run without a booster is the control: it shows that the mission can be completed in this
    // very level.
    for (bool use : {false, true}) {
        SCOPED_TRACE(use);
        PlayerPrefs::reset();
        stock(1, 1, 1);
        load("Classic_1");
        startFight();
        if (use) press(kStrengthButton);
        // The enemies die without kill-all in both runs, which leaves the strength booster as the
        // only difference.
        killEnemies();
        realSeconds(2.2f);
        ASSERT_TRUE(visible(kTitleWin));
        EXPECT_EQ(visible("LevelScreens/ScreensCanvas/EndGame/Missions/MissionB/Status/Tick"), !use);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::mission("Classic", "1", 'B')), use ? 0 : 1);
    }
}

TEST_F(BoosterTest, ABoosterResumesAPausedMatchButNotTheCountdown) {
    stock(1, 1, 1);
    load("Classic_1");
    startFight();
    press(kPauseButton);
    ASSERT_TRUE(visible(kPausePanel));
    closeAd();  // the pause's interstitial
    // The bar is hidden with the play group; the pause panel's own button does the same.
    BoosterManager::instance->ActiveBooster(BoosterManager::kStrength);
    EXPECT_FALSE(visible(kPausePanel));
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_GT(Time::timeScale(), 0.f);

    load("Classic_1");
    inTheCountdown();
    press(kStrengthButton);  // refused before "GO!"
    // Already 0 from the booster used while paused, as the store is not reset between the two
    // loads. What the press must leave alone here is the pause and the stopped time.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 0);
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_EQ(Time::timeScale(), 0.f);
    realSeconds(3.2f);
    EXPECT_FALSE(MatchFlags::pause);
}

TEST_F(BoosterTest, BoostersAreRefusedOnceTheLevelIsDecidedOrThePlayerIsDead) {
    // A flag pointer lets the loop declare the level won or lost without playing it out. The null
    // entry stands for the player's death, brought about by killPlayer().
    struct Case { const char* what; bool* flag; } cases[] = {{"won", &MatchFlags::win}, {"lost", &MatchFlags::lose}, {"dead", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::reset();
        stock(1, 1, 1);
        load("Classic_1");
        startFight();
        hurtPlayer();
        if (c.flag) *c.flag = true;
        else killPlayer();
        for (const char* button : {kHealthButton, kStrengthButton, kKillButton})
            if (visible(button)) press(button);
        // Called directly as well, so that the manager itself must refuse even where the button is
        // hidden and cannot be pressed.
        BoosterManager::instance->ActiveBooster(BoosterManager::kHealth);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_HEALTH), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 1);
        EXPECT_FALSE(BoosterManager::UsedSkill);
    }
}

TEST_F(BoosterTest, AnEmptyBoosterOpensTheOfferWhichStopsTheFightAndClosesAsAnUnpause) {
    stock(1, 0, 1);
    PlayerPrefs::SetInt(Keys::COIN, 150);
    load("Classic_1");
    startFight();
    ASSERT_FALSE(visible(kOffer));
    press(kStrengthButton);
    ASSERT_TRUE(visible(kOffer));
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(visible(kHud));
    float clock = hud().timer;
    // A real second passes while the time scale is 0, so the fight's clock must not move.
    realSeconds(1);
    EXPECT_EQ(hud().timer, clock);
    auto text = [&](const std::string& path) { return objectAt(path)->GetComponent<Text>()->text; };
    EXPECT_EQ(text(std::string(kOffer) + "/Card/ItemStrength/Stock"), "X 0");
    EXPECT_EQ(text(std::string(kOffer) + "/Card/Coins/Amount"), "150");

    // Bought on the spot: the offer, the bar and the pause panel all show it.
    press(std::string(kOffer) + "/Card/ItemStrength/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 1);
    // The strength booster costs 100 here: 150 coins go down to 50.
    EXPECT_EQ(Wallet::coin, 50);
    EXPECT_EQ(text(std::string(kOffer) + "/Card/ItemStrength/Stock"), "X 1");
    EXPECT_EQ(text(std::string(kOffer) + "/Card/Coins/Amount"), "50");
    EXPECT_EQ(count(kStrengthButton), "1");
    // Index 1 is the strength booster. Its cover must lift at the purchase, without the pause
    // panel being opened again.
    EXPECT_FALSE(PauseGameScript::Instance->blockItem[1]->activeSelf());

    press(std::string(kOffer) + "/Card/Close");
    EXPECT_FALSE(visible(kOffer));
    EXPECT_FALSE(MatchFlags::pause);
    // Closing gives back the speed SlowMotion holds, which need not be 1.
    EXPECT_EQ(Time::timeScale(), SlowMotion::Instance->timeScale);
    EXPECT_TRUE(visible(kHud));
    EXPECT_TRUE(visible(kPauseButton));
    realSeconds(1);
    EXPECT_GT(hud().timer, clock);

    // Buying only added to the stock. The booster takes effect with this press, which spends the
    // one bought.
    press(kStrengthButton);
    EXPECT_TRUE(MatchFlags::boosterStrength);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 0);
}

TEST_F(BoosterTest, NoOfferDuringTheCountdownWhoseEndStartsTheFight) {
    stock(1, 0, 1);
    load("Classic_1");
    inTheCountdown();
    press(kStrengthButton);
    EXPECT_FALSE(visible(kOffer));
    realSeconds(3.2f);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_GT(Time::timeScale(), 0.f);
    EXPECT_TRUE(visible(kHud));
}

TEST_F(BoosterTest, ThePlayersStrikesWeighTheStrengthTotalOverTwenty) {
    // Four one-point strikes, and four on the player, at each total.
    struct Case { int strength; int dealt; } cases[] = {{20, 4}, {22, 4}, {30, 6}, {40, 8}, {25, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        PlayerPrefs::reset();
        stock(1, 1, 1);
        PlayerPrefs::SetInt(Keys::incTotalstrength, c.strength);
        load("Classic_1");
        startFight();
        GameObject* enemy = FindWithTag("Enemy");
        auto* enemyPart = enemy->GetComponentInChildren<BodyPart>();
        auto* playerPart = FindWithTag("Player")->GetComponentInChildren<BodyPart>();
        // Damage is compared as a difference, so any the fighters already have does not matter.
        int enemyBefore = enemy->GetComponent<Health>()->damage, playerBefore = playerHealth().damage;
        JoystickHold::held = true;
        for (int i = 0; i < 4; ++i) {
            enemyPart->changeHealth(1);
            // Strikes on the player are not weighted: they add up to 4 at every strength total.
            playerPart->changeHealth(1);
        }
        EXPECT_EQ(enemy->GetComponent<Health>()->damage - enemyBefore, c.dealt);
        EXPECT_EQ(playerHealth().damage - playerBefore, 4);
    }
}

TEST_F(BoosterTest, ADoubleTapOnKillAllSpendsOneBooster) {
    // A second spend would leave 0, so two in stock are needed to tell one booster from two.
    stock(1, 1, 2);
    load("Classic_10");
    startFight();
    press(kKillButton);
    frames(6);  // a tenth of a second later, on the button beside it
    press("Canvas/GUIPlay/KillAllB");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 1);
    EXPECT_EQ(count(kKillButton), "1");
    realSeconds(0.6f);
    EXPECT_EQ(aliveEnemies(), 0);
    // Read again once the enemies are dead, to catch a booster spent late.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 1);
}

TEST_F(BoosterTest, NoBoosterActsBeforeTheFightHasStarted) {
    stock(1, 1, 1);
    load("Classic_1");
    inTheCountdown();
    press(kKillButton);
    press(kStrengthButton);
    // Called directly because the unhurt player has no health button to press.
    BoosterManager::instance->ActiveBooster(BoosterManager::kHealth);
    // Long enough for a kill-all to have finished, yet still inside the countdown.
    realSeconds(0.6f);
    EXPECT_EQ(aliveEnemies(), 1);
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_FALSE(MatchFlags::boosterStrength);
    EXPECT_FALSE(BoosterManager::UsedSkill);
    for (const char* key : {Keys::BOOSTER_HEALTH, Keys::BOOSTER_STRENGH, Keys::BOOSTER_KILL})
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    realSeconds(3);  // "GO!": now it counts
    ASSERT_FALSE(MatchFlags::pause);
    // The booster refused earlier must still be usable, and is spent only now.
    press(kKillButton);
    realSeconds(0.6f);
    EXPECT_EQ(aliveEnemies(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), 0);
}
