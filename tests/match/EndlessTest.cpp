// The endless run and the wave reinforcements: the supply drawn from the seed,
// the farthest spawn point, one enemy per death and only after it, the HUD's
// kill count, the best kill record, no objects left behind, and a wave level
// won only once its own enemies and the supply are all dead.
#include <set>
#include <string>
#include <vector>

#include "support/LevelFixture.h"

#include "camera/FollowCamera.h"
#include "fighter/Health.h"
#include "fighter/Movement.h"
#include "match/EndlessSpawner.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/WaveSpawner.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/data/SettingsStore.h"
#include "state/JoystickHold.h"
#include "platform/ui/UIGraphics.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "app/Game.h"

using namespace flail;
using namespace flail::test;

namespace {

class EndlessTest : public LevelTest {
protected:
    EndlessSpawner& endless() const { return *EndlessSpawner::Instance_; }
    // The fighter root of supply entry i.
    GameObject* copy(int i) const {
        Transform* center = endless().transEnemy[size_t(i)];
        return center ? &center->parent()->gameObject() : nullptr;
    }
    std::vector<std::string> supplyKinds() const {
        std::vector<std::string> kinds;
        for (int i = 0; i < endless().maxEnemy; ++i) kinds.push_back(copy(i)->name);
        return kinds;
    }
    // Living fighters tagged "Enemy" that are in the fight.
    std::vector<GameObject*> fighting() const {
        std::vector<GameObject*> found;
        for (GameObject* e : FindGameObjectsWithTag("Enemy"))
            if (!e->GetComponent<Health>()->deathed) found.push_back(e);
        return found;
    }
    std::string hudCount() const { return hud().txtTime->text; }
    void playEndless() {
        load("EndlessMode");
        realSeconds(5.5f);  // no briefing: the countdown runs by itself
        ASSERT_FALSE(MatchFlags::pause);
    }
    // Kills the one enemy in the fight and waits for the request a real second later.
    void killAndWait(float seconds = 1.1f) {
        std::vector<GameObject*> now = fighting();
        ASSERT_EQ(now.size(), 1u);
        now.front()->GetComponent<Health>()->death();
        realSeconds(seconds);
    }
};

}  // namespace

TEST_F(EndlessTest, TheSupplyIsParkedAndItsKindsComeFromTheSeed) {
    const std::set<std::string> configured = {"Brawler(Clone)", "Kicker(Clone)", "Ninja(Clone)", "Boxer(Clone)"};
    std::set<std::vector<std::string>> drawn;
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        std::vector<std::string> kinds[2];
        for (auto& run : kinds) {
            Random::seed(seed);
            load("EndlessMode");
            ASSERT_EQ(endless().maxEnemy, 5);
            ASSERT_EQ(endless().transEnemy.size(), 5u);
            for (int i = 0; i < 5; ++i) {
                EXPECT_FALSE(copy(i)->activeSelf()) << i;
                EXPECT_TRUE(copy(i)->GetComponent<Health>()->endlessMode) << i;
                EXPECT_TRUE(configured.count(copy(i)->name)) << copy(i)->name;
            }
            run = supplyKinds();
        }
        EXPECT_EQ(kinds[0], kinds[1]);  // the same seed, the same supply
        drawn.insert(kinds[0]);
    }
    EXPECT_GT(drawn.size(), 1u);  // and other seeds another
}

TEST_F(EndlessTest, TheFarthestSpawnPointWinsAndATieKeepsTheEarlierOne) {
    build(R"({"objects": [{"name": "Waves", "components": [{"type": "WaveSpawner",
        "posSpawn": ["A", "B", "C"]}], "children": [
        {"name": "A", "position": [5, 0]}, {"name": "B", "position": [0, 9]}, {"name": "C", "position": [-9, 0]}]}]})");
    auto* spawner = FindObject("Waves")->GetComponent<WaveSpawner>();
    struct Case {
        Vector3 player;
        int index;
    } cases[] = {{{0, 0, 0}, 1},  // 5, 9, 9: the first of the two at 9
                 {{0, 9, 0}, 2}, {{-9, 0, 0}, 0}, {{0, -1, 0}, 1}};
    for (const Case& c : cases) {
        Vector3 at = spawner->positionSpwan(c.player);
        EXPECT_EQ(spawner->indexMax, c.index) << c.player.x << "," << c.player.y;
        EXPECT_EQ(at, spawner->posSpawn[size_t(c.index)]->position());
    }
}

TEST_F(EndlessTest, EachDeathBringsTheNextEnemyASecondLaterAndTheHudCountsThem) {
    playEndless();
    realSeconds(5);
    EXPECT_EQ(fighting().size(), 1u);  // nothing comes while the first one stands
    EXPECT_EQ(endless().count, 0);
    EXPECT_EQ(hudCount(), " 0");
    EXPECT_EQ(screens().EndlessMode ? hud().txtTitleTime->text : "", "kill :");

    for (int kill = 1; kill <= 7; ++kill) {  // past the parked five: copies made on demand
        SCOPED_TRACE(kill);
        JoystickHold::held = true;  // a thumb on the joystick through it all
        setHudFill("EneHealthFill", 0);  // as the killing blow leaves it
        killAndWait(0.9f);
        EXPECT_TRUE(fighting().empty());  // not yet: a real second after the death
        realSeconds(0.2f);
        ASSERT_EQ(fighting().size(), 1u);
        GameObject* next = fighting().front();
        EXPECT_EQ(endless().count, kill);
        EXPECT_EQ(hudCount(), " " + std::to_string(kill));
        EXPECT_TRUE(next->GetComponent<Health>()->endlessMode);
        EXPECT_TRUE(JoystickHold::held);
        EXPECT_FLOAT_EQ(hudFill("EneHealthFill"), 1);  // the new enemy's bar full
        // Brought in at the spawn point farthest from the player, tracked by the camera.
        Vector3 player = FollowCamera::Instance->player->position();
        Vector3 spawn = endless().posSpawn[size_t(endless().indexMax)]->position();
        for (auto& point : endless().posSpawn)
            EXPECT_LE(Vector3::Distance(point->position(), player), Vector3::Distance(spawn, player) + 1e-3f);
        realSeconds(0.1f);
        ASSERT_EQ(FollowCamera::Instance->enemiesTrans.size(), 1u);
        EXPECT_EQ(FollowCamera::Instance->enemiesTrans[0]->parent(), &next->transform());
    }
    EXPECT_EQ(endless().maxEnemy, 7);
}

TEST_F(EndlessTest, ARunLeavesNoObjectsBehindKillAfterKill) {
    playEndless();
    // Live objects once the dead fighter's pieces are gone, the parked supply left out.
    auto settled = [&] {
        realSeconds(5);
        return scene().objectCount() - endless().parkedObjects();
    };
    killAndWait();
    size_t afterFirst = settled();
    for (int kill = 2; kill <= 10; ++kill) killAndWait();
    size_t afterTenth = settled();
    EXPECT_EQ(endless().count, 10);
    EXPECT_NEAR(double(afterTenth), double(afterFirst), 5.0);
}

TEST_F(EndlessTest, TheResultScreenRaisesTheBestKillRecordButNeverLowersIt) {
    struct Case {
        int stored, kills, shownBest;
    } cases[] = {{9, 12, 12}, {15, 12, 15}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(Keys::BESTKILL, c.stored);
        playEndless();
        endless().count = c.kills;
        killPlayer();
        realSeconds(5.5f);
        GameObject* results = objectAt("LevelScreens/ScreensCanvas/EndGame/Endless");
        ASSERT_TRUE(results && results->activeInHierarchy());
        EXPECT_FALSE(visible("LevelScreens/ScreensCanvas/EndGame/Buttons"));
        auto label = [&](const char* name) { return results->transform().Find(name)->gameObject().GetComponent<Text>()->text; };
        EXPECT_EQ(label("Best"), std::to_string(c.shownBest));
        EXPECT_EQ(label("Kills"), std::to_string(c.kills));
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::BESTKILL), c.shownBest);
        EXPECT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/Endless/Row/PlayAgain"));
    }
}

TEST_F(EndlessTest, GameSpeedReachesTheFightersWhenTheEndlessRunIsLaunchedFirst) {
    ASSERT_EQ(FlailGame().start(), "");
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 3.5f);
    MatchFlags::speedVelocity = 0;
    ASSERT_EQ(FlailGame().start(), "");
    playEndless();
    killAndWait();
    for (GameObject* fighter : {FindWithTag("Player"), fighting().front()})
        EXPECT_FLOAT_EQ(fighter->GetComponent<Movement>()->speedVelocity, 3.5f) << fighter->name;
}

TEST_F(EndlessTest, AWaveLevelIsWonOnlyOnceItsOwnEnemiesAndTheSupplyAreDead) {
    load("Waves_1");
    startFight();
    WaveSpawner& waves = *WaveSpawner::Instance_;
    ASSERT_EQ(waves.maxEnemy, 2);
    for (int wave = 0; wave <= 2; ++wave) {
        SCOPED_TRACE(wave);
        EXPECT_FALSE(MatchFlags::win);
        ASSERT_EQ(fighting().size(), 1u);
        EXPECT_EQ(waves.count, wave);
        fighting().front()->GetComponent<Health>()->death();
        realSeconds(0.1f);
    }
    EXPECT_TRUE(MatchFlags::win);
    EXPECT_EQ(waves.count, 2);
    realSeconds(2.1f);
    EXPECT_TRUE(screens().winScreenOpenings() > 0);
}

TEST_F(EndlessTest, AWaveLevelLostFirstIsNotWonByItsLastKill) {
    load("Waves_1");
    startFight();
    killPlayer();
    for (int wave = 0; wave <= 2; ++wave) {
        ASSERT_EQ(fighting().size(), 1u) << wave;
        fighting().front()->GetComponent<Health>()->death();
        realSeconds(0.1f);
    }
    EXPECT_FALSE(MatchFlags::win);
    EXPECT_TRUE(MatchFlags::lose);
}
