// The first-run block: the defaults of a fresh install, written once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/FirstRun.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/FlailTest.h"
#include "support/TempDir.h"

using namespace flail;

namespace {
// Shared by the tests below as the full list of integer defaults. The marker itself is among them,
// so a test that shifts these values has to treat it apart. DAYLATE and MONTHLATE match the date
// set in SetUp().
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
        // A fixed day and month, because the block stores the current date.
        Device::setDate(23, 12);
    }
};

TEST_F(FirstRunTest, FreshInstallGetsEveryDefault) {
    // Stands for time that was stopped before, so the check below shows that the block sets it
    // running again.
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
    // All three differ from what a fresh install leaves, 300 coins, 4 for Classic1 and no ToLevel,
    // so a second round of defaults would be noticed.
    PlayerPrefs::SetInt("COIN", 55);
    PlayerPrefs::SetInt("Classic1", 3);
    PlayerPrefs::SetInt("ToLevel", 1);
    FirstRunResult r = runFirstRunBlock();
    EXPECT_FALSE(r.firstTimePlayGame);
    // The stored ToLevel causes this. Without the key the result is false, as on a fresh install.
    EXPECT_TRUE(r.loadLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("Classic1"), 3);
    EXPECT_EQ(Wallet::coin, 55);  // the wallet is loaded every time
}

// A marker lost or damaged in a save that holds progress is put back; the
// defaults would reset coins, levels and upgrades.
TEST_F(FirstRunTest, ALostOrBadMarkerInASaveWithProgressIsPutBackAndNothingReset) {
    // The ways a marker can be bad: missing, zero, another number, and text where a number
    // belongs.
    const std::function<void()> marker[] = {
        [] { PlayerPrefs::DeleteKey("FirstTimePlayGame"); },
        [] { PlayerPrefs::SetInt("FirstTimePlayGame", 0); },
        [] { PlayerPrefs::SetInt("FirstTimePlayGame", 3); },
        [] { PlayerPrefs::SetString("FirstTimePlayGame", "1"); },
    };
    for (size_t i = 0; i < std::size(marker); ++i) {
        SCOPED_TRACE(i);
        PlayerPrefs::reset();
        runFirstRunBlock();
        // Every value is moved off its default, so any default written again shows: COIN is 307
        // and would fall back to 300. This also shifts the marker, which is why the damage is done
        // afterwards.
        for (auto& [key, value] : kFreshInts) PlayerPrefs::SetInt(key, value + 7);
        PlayerPrefs::SetFloat("GAMESPEED", 2.5f);
        // A level key that is not in the table, to show that progress beyond the defaults stays
        // too.
        PlayerPrefs::SetInt("Classic2", 3);
        marker[i]();
        EXPECT_FALSE(runFirstRunBlock().firstTimePlayGame);
        EXPECT_EQ(PlayerPrefs::GetInt("FirstTimePlayGame"), 1);
        for (auto& [key, value] : kFreshInts) {
            // The marker is put back to 1, not to its shifted value of 8.
            if (key != "FirstTimePlayGame") {
                EXPECT_EQ(PlayerPrefs::GetInt(key), value + 7) << key;
            }
        }
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESPEED"), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("Classic2"), 3);
        EXPECT_EQ(Wallet::coin, 307);
    }
}

// Options set before a marker was ever written are no progress: the defaults come.
TEST_F(FirstRunTest, ASaveOfOnlyOptionsGetsTheDefaults) {
    // MUSIC and GAMESPEED have defaults and are overwritten, while NEVERSHOWAGAIN has none and
    // keeps its value.
    PlayerPrefs::SetInt("MUSIC", 0);
    PlayerPrefs::SetInt("NEVERSHOWAGAIN", 1);
    PlayerPrefs::SetFloat("GAMESPEED", 2.5f);
    EXPECT_TRUE(runFirstRunBlock().firstTimePlayGame);
    for (auto& [key, value] : kFreshInts) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESPEED"), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("NEVERSHOWAGAIN"), 1);
}

// The whole path from the file: a progressed save whose marker entry is bad
// (the store skips it), then the saves of a run. The progress stays in the
// file and in its backup.
TEST_F(FirstRunTest, AProgressedSaveWithABadMarkerEntryKeepsItsProgressOnDiskAndInTheBackup) {
    namespace fs = std::filesystem;
    const fs::path dir = test::uniqueTempDir("flail-first-run");
    const std::string file = settingsFileIn(dir.string());
    // A string and a fraction have the wrong type for an integer entry, while 3 is a proper
    // integer with a value the marker never has.
    for (const char* bad : {"\"1\"", "1.5", "3"}) {
        for (bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(bad) + (withBackup ? " with a backup" : ""));
            // Emptied for each pass, so a backup made by the previous one cannot help this one.
            fs::remove_all(dir);
            fs::create_directories(dir);
            // A fragment without braces, so the main file and the backup get the same progress
            // behind different markers.
            const std::string progress = R"("COIN": 5000, "Classic1": 3, "Classic5": 4, "strength": 400, "LevelCompleted": 5)";
            // The temporary stream closes at the end of the statement, so the file is complete
            // before it is opened below.
            std::ofstream(file) << R"({"version": 1, "ints": {"FirstTimePlayGame": )" << bad << ", " << progress << "}}";
            if (withBackup)
                std::ofstream(file + ".bak") << R"({"version": 1, "ints": {"FirstTimePlayGame": 1, )" << progress << "}}";
            PlayerPrefs::open(file);
            EXPECT_FALSE(runFirstRunBlock().firstTimePlayGame);
            // Each round adds 10 coins and stores them: 5010, 5020, 5030. Several saves are needed
            // because each one also replaces the backup, and a loss could reach it only then.
            for (int kill = 1; kill <= 3; ++kill) {
                Wallet::coin += 10;
                Wallet::UpCoin();
            }
            for (const std::string& kept : {file, file + ".bak"}) {
                SCOPED_TRACE(kept);
                SettingsStore saved(kept);
                // A lower bound, because the backup is one save behind the file. The exact total
                // is checked for the file alone.
                EXPECT_GE(saved.GetInt("COIN"), 5000);
                EXPECT_EQ(saved.GetInt("Classic5"), 4);
                EXPECT_EQ(saved.GetInt("strength"), 400);
                EXPECT_EQ(saved.GetInt("FirstTimePlayGame"), 1);
            }
            EXPECT_EQ(SettingsStore(file).GetInt("COIN"), 5030);
            // Detaches the store before the next pass removes the folder.
            PlayerPrefs::reset();
        }
    }
    fs::remove_all(dir);
}
