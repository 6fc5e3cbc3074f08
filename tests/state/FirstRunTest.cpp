// The first-run block: the defaults of a fresh install, written once.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/FirstRun.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/FlailTest.h"

using namespace flail;

namespace {
const std::vector<std::pair<std::string, int>> kFreshInts = {
    {"FirstTimePlayGame", 1}, {"Classic1", 4}, {"COIN", 300}, {"MUSIC", 1}, {"SOUND", 1},
    {"VIBRATION", 0}, {"BOOSTER_HEALTH", 10000000}, {"BOOSTER_STRENGH", 1}, {"BOOSTER_KILL", 1},
    {"DAYLATE", 23}, {"MONTHLATE", 12}, {"DAYCOUNT", 1}, {"strength", 100}, {"healthpower", 100},
    {"currentLevelName", 0}, {"currentLevel", 1}, {"Classicunlocked", 1}, {"countLevel", 0},
    {"LevelCompleted", 1}, {"incTotalhealth", 20}, {"incTotalstrength", 20},
};
}  // namespace

class FirstRunTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        Device::setDate(23, 12);
    }
};

TEST_F(FirstRunTest, FreshInstallGetsEveryDefault) {
    Time::setTimeScale(0);
    FirstRunResult r = runFirstRunBlock();
    EXPECT_TRUE(r.firstTimePlayGame);
    EXPECT_FALSE(r.loadLevel);
    EXPECT_EQ(Time::timeScale(), 1);
    for (auto& [key, value] : kFreshInts) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESPEED"), 5.0f);
    EXPECT_FLOAT_EQ(MatchFlags::speedVelocity, 5.0f);
    EXPECT_EQ(Wallet::coin, 300);
    // Keys the block leaves alone stay absent.
    for (const char* key : {"TOTALSTAR", "maxLevel", "BESTKILL", "ToLevel", "JOY_LEFT"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(FirstRunTest, SecondCreationChangesNothing) {
    runFirstRunBlock();
    PlayerPrefs::SetInt("COIN", 55);
    PlayerPrefs::SetInt("Classic1", 3);
    PlayerPrefs::SetInt("ToLevel", 1);
    FirstRunResult r = runFirstRunBlock();
    EXPECT_FALSE(r.firstTimePlayGame);
    EXPECT_TRUE(r.loadLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("Classic1"), 3);
    EXPECT_EQ(Wallet::coin, 55);  // the wallet is loaded every time
}

TEST_F(FirstRunTest, DeletingTheMarkerResetsOnlyTheListedKeys) {
    runFirstRunBlock();
    for (auto& [key, value] : kFreshInts) PlayerPrefs::SetInt(key, value + 7);
    PlayerPrefs::SetFloat("GAMESPEED", 2.5f);
    PlayerPrefs::SetInt("Classic2", 3);
    PlayerPrefs::SetInt("BESTKILL", 42);
    PlayerPrefs::SetString("MODE_CONTINUE", "Classic");
    PlayerPrefs::DeleteKey("FirstTimePlayGame");
    EXPECT_TRUE(runFirstRunBlock().firstTimePlayGame);
    for (auto& [key, value] : kFreshInts) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESPEED"), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Classic2"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("BESTKILL"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("MODE_CONTINUE"), "Classic");
}
