// Starting the game straight into a level: the first-run defaults are in
// place and the saved wallet is read before the level pays into it.
#include <gtest/gtest.h>

#include "support/FlailTest.h"

#include <filesystem>
#include <fstream>

#include "match/Roster.h"
#include "platform/app/Application.h"
#include "support/TempDir.h"
#include "app/Game.h"
#include "platform/data/SettingsStore.h"
#include "state/MatchFlags.h"
#include "platform/data/Project.h"
#include "platform/scene/TypeRegistry.h"
#include "state/Wallet.h"

using namespace flail;

namespace {
// An earner as every level holds them: adds to the wallet in memory, then saves it.
class CoinEarner : public Component {
public:
    void Start() override {
        Wallet::coin += 10;
        Wallet::UpCoin();
    }
};
}  // namespace

FLAIL_COMPONENT(CoinEarner) {}

class StartUpTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        Wallet::coin = 0;
        MatchFlags::speedVelocity = 0;
        Roster::killsThisRun = 0;
    }
    void TearDown() override {
        PlayerPrefs::reset();
        FlailTest::TearDown();
    }
    int run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--save-dir", dir.string()});
        std::string error;
        auto options = CommandLine::parse(args, error);
        EXPECT_TRUE(options) << error;
        FlailGame game;
        return options ? Application::run(*options, game) : -1;
    }
    // The settings file as the next start of the game would read it.
    SettingsStore saved() { return SettingsStore(settingsFileIn(dir.string())); }

    test::TempFolder dir{"flail-start"};
};

TEST_F(StartUpTest, ABotRunInTheFirstLevelKeepsTheSavedCoins) {
    std::ofstream(settingsFileIn(dir.string())) << R"({"version":1,"ints":{"COIN":300}})";
    ASSERT_EQ(run({"--autoplay", "--seed", "4", "--seconds", "30"}), 0);
    EXPECT_GE(Wallet::coin, 300 + 10 * Roster::killsThisRun);  // kills and level rewards on top
    EXPECT_EQ(saved().GetInt("COIN"), Wallet::coin);
}

TEST_F(StartUpTest, AnEarnerInTheStartSceneAddsToTheSavedCoins) {
    // An assets folder of its own: the game checks all of its data at start,
    // and the shared test data holds broken files on purpose.
    namespace fs = std::filesystem;
    const fs::path data = FLAIL_TEST_DATA_DIR "/assets", assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    nlohmann::json project = nlohmann::json::parse(std::ifstream(data / "project.json"));
    project["scenes"] = {"PaysACoin"};  // every scene of the build list has its file
    std::ofstream(assets / "project.json") << project.dump();
    std::ofstream(assets / "scenes" / "PaysACoin.json")
        << R"({"objects": [{"name": "Earner", "components": [{"type": "CoinEarner"}]}]})";
    fs::copy_file(fs::path(FLAIL_ASSETS_DIR) / "modes.json", assets / "modes.json");
    Assets::setRoot(assets);
    std::ofstream(settingsFileIn(dir.string()))
        << R"({"version":1,"ints":{"FirstTimePlayGame":1,"COIN":555,"TOTALSTAR":7}})";
    ASSERT_EQ(run({"--scene", "PaysACoin", "--frames", "3"}), 0);
    Assets::setRoot(FLAIL_ASSETS_DIR);
    EXPECT_EQ(saved().GetInt("COIN"), 565);
    EXPECT_EQ(Wallet::totalStar, 7);
}

TEST_F(StartUpTest, AFreshSaveFolderGetsTheFirstRunDefaultsWhateverTheStartScene) {
    for (const char* scene : {"Classic_1", "Sandbox"}) {
        SCOPED_TRACE(scene);
        std::filesystem::remove_all(dir);
        MatchFlags::speedVelocity = 0;
        ASSERT_EQ(run({"--scene", scene, "--frames", "2"}), 0);
        SettingsStore store = saved();
        EXPECT_EQ(store.GetInt("FirstTimePlayGame"), 1);
        EXPECT_FLOAT_EQ(store.GetFloat("GAMESPEED"), 5.0f);
        EXPECT_EQ(store.GetInt("COIN"), 300);
        EXPECT_EQ(store.GetInt("Classic1"), 4);
        EXPECT_EQ(store.GetInt("Classicunlocked"), 1);
        EXPECT_EQ(store.GetInt("BOOSTER_HEALTH"), 10000000);
        EXPECT_EQ(store.GetInt("incTotalhealth"), 20);
        EXPECT_FLOAT_EQ(MatchFlags::speedVelocity, 5.0f);
    }
}

TEST_F(StartUpTest, AnEarlierGameSpeedIsTheOneTheStartLevelPlaysAt) {
    std::ofstream(settingsFileIn(dir.string()))
        << R"({"version":1,"ints":{"FirstTimePlayGame":1,"COIN":120},"floats":{"GAMESPEED":2.5}})";
    ASSERT_EQ(run({"--scene", "Classic_1", "--frames", "2"}), 0);
    EXPECT_FLOAT_EQ(MatchFlags::speedVelocity, 2.5f);
    EXPECT_EQ(Wallet::coin, 120);
    EXPECT_EQ(saved().GetInt("COIN"), 120);  // not a fresh install: nothing reset
}
