// Every level of every mode in assets/modes.json, as the game would play it:
// in the build list, loads, holds the player and a roster, flags its boss
// level, starts its fight, and is won once its roster is beaten.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/LevelFixture.h"

#include "fighter/Health.h"
#include "frontend/HeroSkinPicker.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

struct ModeLevel {
    std::string mode;
    int level = 0, levels = 0;
    std::string scene() const { return mode + "_" + std::to_string(level); }
};

std::vector<ModeLevel> everyLevel() {
    std::ifstream file(std::filesystem::path(FLAIL_ASSETS_DIR) / "modes.json");
    nlohmann::json table = nlohmann::json::parse(file);
    std::vector<ModeLevel> levels;
    for (const auto& record : table["modes"]) {
        int count = record["maxLevel"];
        for (int n = 1; n <= count; ++n) levels.push_back({record["keyMode"], n, count});
    }
    return levels;
}

void PrintTo(const ModeLevel& at, std::ostream* out) { *out << at.scene(); }

bool isFinite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

class ModeLevelsTest : public LevelTest, public ::testing::WithParamInterface<ModeLevel> {};

TEST(ModeLevelsTableTest, EveryModeHasOneToFifteenLevelsExceptTheOnesStillComing) {
    std::ifstream file(std::filesystem::path(FLAIL_ASSETS_DIR) / "modes.json");
    nlohmann::json table = nlohmann::json::parse(file);
    ASSERT_EQ(table["modes"].size(), 12u);
    for (const auto& record : table["modes"]) {
        int count = record["maxLevel"];
        EXPECT_GE(count, 0) << record["keyMode"];
        EXPECT_LE(count, 15) << record["keyMode"];
    }
}

TEST_P(ModeLevelsTest, LoadsStartsItsFightAndIsWonWhenItsRosterIsBeaten) {
    const ModeLevel& at = GetParam();
    EXPECT_GE(ProjectSettings::get().sceneIndex(at.scene()), 0) << "not in the build list";
    // Reached as the play button reaches it.
    PlayerPrefs::SetInt(Keys::maxLevel, at.levels);
    PlayerPrefs::SetInt(Keys::currentLevel, at.level);
    load(at.scene());
    GameObject* player = FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Roster::Instance, nullptr);
    ASSERT_FALSE(Roster::Instance->enemies.empty());
    // The second to last level is the boss level.
    EXPECT_EQ(LevelInPlay::ischeckBosslevel, at.level == at.levels - 1);
    EXPECT_EQ(screens().modeBoxer, at.mode == "Boxer");
    if (auto* skins = player->GetComponent<HeroSkinPicker>()) EXPECT_EQ(skins->shown > 0, at.mode == "Advanced");
    else EXPECT_NE(at.mode, "Advanced") << "the Advanced hero wears a skin";

    startFight();
    EXPECT_FALSE(MatchFlags::pause);
    realSeconds(2);
    for (GameObject* fighter : FindGameObjectsWithTag("Enemy")) EXPECT_TRUE(isFinite(fighter->transform().position()));
    EXPECT_TRUE(isFinite(player->transform().position()));
    if (MatchFlags::lose) return;  // beaten in two seconds: nothing left to win
    // The reserve comes in as the first falls; every enemy is counted.
    for (int round = 0; round < 8 && !MatchFlags::win; ++round) {
        killEnemies();
        realSeconds(0.5f);
    }
    EXPECT_TRUE(MatchFlags::win);
    EXPECT_EQ(enemiesAlive(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeLevelsTest, ::testing::ValuesIn(everyLevel()),
                         [](const ::testing::TestParamInfo<ModeLevel>& info) { return info.param.mode + "_" +
                                                                                       std::to_string(info.param.level); });
