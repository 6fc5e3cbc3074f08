// The enemy roster: reserve enemy, kill rewards, the win and its timing, the
// player's lose first, endless mode, kill-all, and the run report's fields.
#include <string>
#include <vector>

#include "fighter/Health.h"
#include "fighter/HitTitle.h"
#include "match/CoinTextPool.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/app/Application.h"
#include "support/FighterFixture.h"
#include "app/Game.h"
#include "state/JoystickHold.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIGraphics.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

// Builds small levels of numbered enemies, kills them through Health::death or reports kills
// straight to removeEnemy_, and checks the count, the coins, the flags and the screens. A kill
// pays a climbing reward and lowers the count; at zero the win flag is set at once and the win
// screen opens two real seconds later. A player who died first, endless mode and wave levels each
// prevent that win. The wallet, the match flags, the level's earnings and the roster's enemy
// pointers are static, so they are read without going through the roster object. A frame always
// runs between building a level and the first kill.
class RosterTest : public FighterTest {
protected:
    // The defaults describe a plain level that is won by killing its one enemy. The enemy count
    // comes first, so level({3}) sets just that.
    struct Level {
        int enemies = 1;
        bool endless = false;
        // Written to the scene as TwoPlayerLevel, which the roster reports as modeTwoPlayer.
        bool solo = false;
        bool spawnSmooth = false;
        int coinTexts = 0;  // size of the floating coin text pool; 0 for none
    };
    // One scene as a level holds it: the roster first (so it meets the
    // fighters before their own start-up), the screens, the enemy HUD bar,
    // the player and the enemies E1, E2, ...
    Roster* level(Level l) {
        std::string objects =
            R"({"name": "Roster", "components": [{"type": "Roster", "SpawnSmooth": )" +
            std::string(l.spawnSmooth ? "true" : "false") + R"(}]},
            {"name": "GUI", "components": [{"type": "LevelScreens", "EndlessMode": )" +
            (l.endless ? "true" : "false") + R"(, "TwoPlayerLevel": )" + (l.solo ? "true" : "false") + R"(}]},
            {"name": "EneHealthFill", "components": [{"type": "Image"}]},
            {"name": "CoinTexts", "components": [
              {"type": "CoinTextPool", "pref": "effects/CoinText", "maxNum": )" +
            std::to_string(l.coinTexts) + R"(}]},
            {"name": "P", "tag": "Player", "components": [
              {"type": "FighterSetup", "nameLayer_body": "Player"}, {"type": "Health"}]})";
        // Numbering starts at 1 so that enemy(1) finds E1. The enemies are root objects, which
        // anyEnemy relies on.
        for (int i = 1; i <= l.enemies; ++i)
            objects += R"(, {"name": "E)" + std::to_string(i) +
                       R"(", "tag": "Enemy", "components": [{"type": "Health", "health": 2}]})";
        build(R"({"objects": [)" + objects + "]}");
        return scene().Find("Roster")->GetComponent<Roster>();
    }
    // Gives null for an enemy that is hidden, such as the reserve before it comes in; use anyEnemy
    // for that one.
    GameObject* enemy(int i) { return scene().Find("E" + std::to_string(i)); }
    // Found whether active or not.
    GameObject* anyEnemy(int i) {
        for (GameObject* root : scene().roots())
            if (root->name == "E" + std::to_string(i)) return root;
        return nullptr;
    }
    Health& health(GameObject* go) { return *go->GetComponent<Health>(); }
    // Skips the damage path, so neither the enemy's health nor the stick flag matters.
    void kill(GameObject* go) { health(go).death(); }
    // Runs frames until `seconds` of real time have passed since the call.
    void realSeconds(float seconds) {
        const float until = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < until) frames(1);
    }
    bool winScreenOpened() const { return LevelScreens::Instance && LevelScreens::Instance->winScreenOpenings() > 0; }
    std::string coinText(int i) const {
        return CoinTextPool::Instance->Gos[size_t(i)]->GetComponent<HitTitle>()->txtTitle->text;
    }
    Vector3 coinTextAt(int i) const { return CoinTextPool::Instance->Gos[size_t(i)]->transform().position(); }
    bool coinTextShown(int i) const { return CoinTextPool::Instance->Gos[size_t(i)]->activeSelf(); }
};

TEST_F(RosterTest, OneEnemyIsItsOwnReserve) {
    Roster* roster = level({1});
    GameObject* e1 = enemy(1);
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(Roster::Instance.get(), roster);
    EXPECT_EQ(Roster::firstEnemy.get(), e1);
    // With nobody to hold back, the reserve is the first enemy itself, so bringing in the reserve
    // has to cope with it being the one that just died.
    EXPECT_EQ(Roster::secondEnemy.get(), e1);
    EXPECT_EQ(roster->coinTemp, 0);
    // The enemy pointers are ready as soon as the scene is built; the count is checked after a
    // frame.
    frames(1);
    EXPECT_EQ(roster->numTotalEnemy, 1);
}

TEST_F(RosterTest, OneEnemyDeathWinsAndOpensTheWinScreenTwoRealSecondsLater) {
    Roster* roster = level({1});
    frames(1);
    Time::setTimeScale(0.05f);  // slow motion must not hold the win screen back
    kill(enemy(1));
    EXPECT_TRUE(MatchFlags::win);
    EXPECT_TRUE(roster->killAllEnemy());
    EXPECT_EQ(roster->numTotalEnemy, 0);
    // 1.95 s and then 2.05 s bracket the two-second delay.
    realSeconds(1.95f);
    EXPECT_FALSE(winScreenOpened());
    realSeconds(0.1f);
    EXPECT_TRUE(winScreenOpened());
    // The reserve is the same dead enemy: nobody else shows up, nothing opens twice.
    realSeconds(3);
    EXPECT_EQ(LevelScreens::Instance->winScreenOpenings(), 1);
    EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 1u);
}

TEST_F(RosterTest, TwoEnemiesKeepTheSecondInReserveUntilTheFirstDies) {
    Roster* roster = level({2});
    GameObject* e1 = enemy(1);
    GameObject* e2 = anyEnemy(2);
    ASSERT_NE(e2, nullptr);
    EXPECT_FALSE(e2->activeSelf());
    EXPECT_EQ(Roster::firstEnemy.get(), e1);
    EXPECT_EQ(Roster::secondEnemy.get(), e2);
    frames(1);
    EXPECT_EQ(roster->numTotalEnemy, 2);  // the reserve counts

    kill(e1);
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_EQ(roster->numTotalEnemy, 1);
    frames(55);  // not quite one scaled second
    EXPECT_FALSE(e2->activeSelf());
    // 65 frames in all, about 1.08 s, just past the one-second wait.
    frames(10);
    EXPECT_TRUE(e2->activeSelf());
    // The enemies share one bar, so it must be refilled for the newcomer.
    EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 1);

    kill(e2);
    EXPECT_TRUE(MatchFlags::win);
    realSeconds(2.05f);
    EXPECT_TRUE(winScreenOpened());
    // The second kill pays 20: the reward climbs across the whole level, not per enemy.
    EXPECT_EQ(Wallet::coin, 10 + 20);
}

TEST_F(RosterTest, TheSecondLevelsReserveIsSetUpAtTheStartNotWhenItComesIn) {
    ASSERT_TRUE(engine->loadScene("Classic_2"));
    GameObject* reserve = Roster::secondEnemy;
    ASSERT_NE(reserve, nullptr);
    ASSERT_NE(reserve, Roster::firstEnemy.get());
    EXPECT_FALSE(reserve->activeSelf());
    startFight();
    frames(120);
    // Mid-fight: the player has lost some health, the first enemy dies and
    // the reserve comes in a second later.
    setHudFill("PlaHealthFill", 0.4f);
    // Walks the hierarchy from the roots with an explicit stack and counts each object once.
    auto objectCount = [&] {
        size_t n = 0;
        std::vector<Transform*> open;
        for (GameObject* root : scene().roots()) open.push_back(&root->transform());
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            ++n;
            for (Transform* child : t->children()) open.push_back(child);
        }
        return n;
    };
    // Taken before the kill, so anything created by the death or by the reserve's arrival shows
    // up. Body parts that death detaches become roots and are still counted, and the dead enemy's
    // own root lives for four scaled seconds, longer than this wait.
    size_t objects = objectCount();
    // Guards the later comparison: two counts of a nearly empty scene would match without proving
    // anything.
    EXPECT_GT(objects, 100u);
    kill(Roster::firstEnemy);
    // A scaled second later, stretched by the death's slow motion.
    for (int i = 0; i < 600 && !reserve->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(reserve->activeSelf());
    EXPECT_FLOAT_EQ(hudFill("PlaHealthFill"), 0.4f);  // the player's bar does not jump back to full
    EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 1);
    // Hits on enemies count only while this is true, so the newcomer can be damaged straight away.
    EXPECT_TRUE(JoystickHold::held);
    EXPECT_EQ(objectCount(), objects)
        << "the reserve's set-up made objects mid-fight";
}

TEST_F(RosterTest, ThreeOrMoreEnemiesAllFightAtOnce) {
    level({3});
    for (int i = 1; i <= 3; ++i) ASSERT_NE(enemy(i), nullptr) << i;
    // With three enemies none is held back, and the reserve pointer falls back to the first one.
    EXPECT_EQ(Roster::secondEnemy.get(), enemy(1));
}

TEST_F(RosterTest, ThePlayerDyingFirstMeansNoWinButTheKillIsStillPaid) {
    Roster* roster = level({1});
    frames(1);
    kill(scene().Find("P"));
    ASSERT_TRUE(MatchFlags::lose);
    kill(enemy(1));
    // The lose flag was set first and blocks the win, while the payment below still reaches the
    // wallet, the level's earnings and the saved coins.
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_FALSE(roster->killAllEnemy());
    EXPECT_EQ(Wallet::coin, 10);
    EXPECT_EQ(LevelScreens::tempText, 10);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 10);
    // Longer than the win screen's two-second delay, so a late opening would be caught.
    realSeconds(3);
    EXPECT_FALSE(winScreenOpened());
}

TEST_F(RosterTest, KillRewardsClimbTo30AndStayThere) {
    Roster* roster = level({6});
    frames(1);
    // A non-zero start keeps the wallet and the level's earnings apart; from zero they would read
    // the same.
    Wallet::coin = 100;  // what the wallet held before the level
    // The reward of this kill, then the wallet and the level's earnings after it.
    struct Kill {
        int reward, wallet, earned;
    };
    // The nth kill pays 10 * n up to 30, so six kills pay 10 + 20 + 4 * 30 = 150 on top of the
    // 100.
    const Kill kills[] = {{10, 110, 10}, {20, 130, 30}, {30, 160, 60},
                          {30, 190, 90}, {30, 220, 120}, {30, 250, 150}};
    for (int i = 0; i < 6; ++i) {
        // Reports the kill without killing anyone, which leaves just the roster's bookkeeping
        // under test.
        roster->removeEnemy_({0, 0, 0});
        EXPECT_EQ(roster->coinTemp, kills[i].reward) << "kill " << i + 1;
        EXPECT_EQ(Wallet::coin, kills[i].wallet) << "kill " << i + 1;
        EXPECT_EQ(LevelScreens::tempText, kills[i].earned) << "kill " << i + 1;
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), kills[i].wallet) << "saved after kill " << i + 1;
        EXPECT_EQ(MatchFlags::win, i == 5) << "kill " << i + 1;
    }
    EXPECT_EQ(roster->numTotalEnemy, 0);
}

TEST_F(RosterTest, ExtraRemovalsPastTheCountStillPayAndDoNotRestartTheWin) {
    Roster* roster = level({1});
    frames(1);
    roster->removeEnemy_({0, 0, 0});
    roster->removeEnemy_({0, 0, 0});
    // The count is not clamped at zero, so it cannot be taken as the number of living enemies
    // after extra removals.
    EXPECT_EQ(roster->numTotalEnemy, -1);
    EXPECT_EQ(Wallet::coin, 30);
    realSeconds(2.05f);
    EXPECT_TRUE(winScreenOpened());
}

TEST_F(RosterTest, EndlessModeIgnoresRemovals) {
    Roster* roster = level({.enemies = 1, .endless = true});
    frames(1);
    EXPECT_TRUE(roster->endlessMode);
    roster->removeEnemy_({0, 0, 0});
    // Endless mode drops the removal entirely: the count, the reward, the wallet and the run's
    // kill total all stay as they were.
    EXPECT_EQ(roster->numTotalEnemy, 1);
    EXPECT_EQ(roster->coinTemp, 0);
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(LevelScreens::tempText, 0);
    EXPECT_EQ(Roster::killsThisRun, 0);
    EXPECT_FALSE(MatchFlags::win);
}

TEST_F(RosterTest, WaveLevelsAskForMoreInsteadOfWinning) {
    Roster* roster = level({.enemies = 1, .spawnSmooth = true});
    frames(1);
    roster->removeEnemy_({0, 0, 0});
    // The count has reached zero and the kill is paid, but with SpawnSmooth set that does not end
    // the level.
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_EQ(Wallet::coin, 10);
    realSeconds(2.05f);
    EXPECT_FALSE(winScreenOpened());
}

TEST_F(RosterTest, TwoPlayerLevelsStillOpenTheWinScreen) {
    Roster* roster = level({.enemies = 1, .solo = true});
    frames(1);
    EXPECT_TRUE(roster->modeTwoPlayer);
    roster->removeEnemy_({0, 0, 0});
    realSeconds(2.05f);
    EXPECT_TRUE(winScreenOpened());
}

TEST_F(RosterTest, KillAllKillsWhatTheSearchSawAndWins) {
    Roster* roster = level({3});
    frames(1);
    // Fills emiesFindNew, the list that deleteAllEnemy works from. Kill-all does not search by
    // itself, so this has to come first.
    roster->findEnemies();
    ASSERT_EQ(roster->emiesFindNew.size(), 3u);
    // Set beforehand so that kill-all can be seen to clear it.
    Health::checkDistance = true;
    roster->deleteAllEnemy();
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(health(enemy(i)).deathed) << i;
    EXPECT_FALSE(Health::checkDistance);
    EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 0);
    // Each enemy is paid as a separate kill with the usual climbing reward.
    EXPECT_EQ(Wallet::coin, 10 + 20 + 30);
    EXPECT_TRUE(roster->killAllEnemy());
    realSeconds(2.05f);
    // Three deaths in one call must still open the screen once.
    EXPECT_EQ(LevelScreens::Instance->winScreenOpenings(), 1);
}

TEST_F(RosterTest, KillAllSkipsTheDeadTheDestroyedAndTheHiddenReserve) {
    Roster* roster = level({2});
    frames(1);
    roster->findEnemies();
    ASSERT_EQ(roster->emiesFindNew.size(), 1u);  // the reserve is hidden
    kill(enemy(1));
    roster->deleteAllEnemy();                     // already dead: not paid twice
    EXPECT_EQ(Wallet::coin, 10);
    frames(65);                                   // the reserve comes in
    GameObject* e2 = enemy(2);
    ASSERT_NE(e2, nullptr);
    roster->deleteAllEnemy();
    EXPECT_FALSE(health(e2).deathed);             // shown after the search
    EXPECT_FALSE(MatchFlags::win);

    // The new search picks up E2, so the list now holds an enemy that is destroyed before kill-all
    // runs.
    roster->findEnemies();  // E1 is still there, dead, until its delayed destroy
    Destroy(e2);
    frames(1);
    roster->deleteAllEnemy();  // a destroyed one is skipped
    EXPECT_EQ(Wallet::coin, 10);
}

TEST_F(RosterTest, TheLastEnabledRosterIsTheInstance) {
    Roster* first = level({1});
    GameObject* other = build(R"({"objects": [{"name": "Roster2", "components": [{"type": "Roster"}]}]})");
    auto* second = other->GetComponent<Roster>();
    EXPECT_EQ(Roster::Instance.get(), second);
    // Enabling is what claims the instance: the newer roster took it when it was built, and
    // switching the first one off and on takes it back.
    first->setEnabled(false);
    first->setEnabled(true);
    EXPECT_EQ(Roster::Instance.get(), first);
}

TEST_F(RosterTest, TheRunReportCarriesTheMatchFields) {
    level({3});
    frames(1);
    kill(enemy(2));
    frames(1);
    nlohmann::json report = Application::report(FlailGame{});
    EXPECT_EQ(report["win"], false);
    EXPECT_EQ(report["lose"], false);
    EXPECT_EQ(report["kills"], 1);
    EXPECT_EQ(report["coins"], 10);
    // Three enemies minus the one killed; the dead one is still in the scene but is not counted.
    EXPECT_EQ(report["enemiesAlive"], 2);
}

TEST_F(RosterTest, CoinTextPoolIsMadeOnTheFirstUpdate) {
    level({.coinTexts = 3});
    // Nothing can float a text before the first update, so callers must allow for a null instance
    // until then.
    EXPECT_FALSE(CoinTextPool::Instance);
    frames(1);
    auto* manager = scene().Find("CoinTexts")->GetComponent<CoinTextPool>();
    ASSERT_EQ(CoinTextPool::Instance.get(), manager);
    ASSERT_EQ(manager->Gos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject& text = *manager->Gos[size_t(i)];
        EXPECT_EQ(text.name, "CoinText" + std::to_string(i));
        EXPECT_EQ(text.transform().parent(), &manager->transform());
        EXPECT_FALSE(text.activeSelf());
    }
}

TEST_F(RosterTest, EachKillFloatsItsRewardOverTheEnemyAndPushesTheOlderTextsUp) {
    // Four enemies for three texts, so the last kill finds the pool used up.
    Roster* roster = level({.enemies = 4, .coinTexts = 3});
    frames(1);
    const char* texts[] = {"10", "20", "30"};
    for (int i = 0; i < 3; ++i) {
        // The same spot each time, so the new text would cover the earlier ones if they did not
        // move.
        roster->removeEnemy_({2, 4, 0});
        ASSERT_TRUE(coinTextShown(i)) << texts[i];
        EXPECT_EQ(coinText(i), texts[i]);
        // The newest over the kill, the older ones above it, out of its way.
        EXPECT_FLOAT_EQ(coinTextAt(i).x, 2);
        EXPECT_FLOAT_EQ(coinTextAt(i).y, 4);
        for (int older = 0; older < i; ++older) {
            EXPECT_FLOAT_EQ(coinTextAt(older).x, 2);
            // Slots fill in order of age, so each text must sit higher than the one in the next
            // slot.
            EXPECT_GT(coinTextAt(older).y, coinTextAt(older + 1).y) << texts[older];
        }
    }
    // Every text busy: a fourth kill far from them is paid but shows nothing.
    roster->removeEnemy_({-30, 1, 0});
    EXPECT_EQ(Wallet::coin, 10 + 20 + 30 + 30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(coinText(i), texts[i]);
    // Still at the first kill's x, not at -30: a busy text is not taken over for a new reward.
    EXPECT_FLOAT_EQ(coinTextAt(0).x, 2);
}

TEST_F(RosterTest, ACoinTextHidesAfterASecondAndIsUsedAgain) {
    level({.coinTexts = 2});
    frames(1);
    // Both slots are taken at one spot, which pushes the first text up before both hide.
    CoinTextPool::Instance->playEffect({0, 0, 0}, "10");
    CoinTextPool::Instance->playEffect({0, 0, 0}, "20");
    frames(65);  // a little over one scaled second
    EXPECT_FALSE(coinTextShown(0));
    EXPECT_FALSE(coinTextShown(1));
    CoinTextPool::Instance->playEffect({5, 5, 0}, "30");
    EXPECT_TRUE(coinTextShown(0));
    EXPECT_EQ(coinText(0), "30");
    // The slot starts again at exactly the given height; the push from its last use must not carry
    // over.
    EXPECT_FLOAT_EQ(coinTextAt(0).y, 5);  // the first slot again: no offset
}
