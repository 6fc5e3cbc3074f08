// A stop by SIGTERM or SIGINT in the middle of a level keeps the coins the
// level has paid so far: the loop stops and saves, as on a quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "match/Roster.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/Wallet.h"
#include "support/SaveFolderFixture.h"

using namespace flail;
namespace fs = std::filesystem;

namespace {
// Sends the process a signal in the frame the first enemy dies, as a system
// ending the game then would.
class SignalOnFirstKill : public Component {
public:
    static inline int signal = SIGTERM;
    bool sent = false;
    void Update() override {
        if (sent || Roster::killsThisRun == 0) return;
        sent = true;
        std::raise(signal);
    }
};
}  // namespace

FLAIL_COMPONENT(SignalOnFirstKill) {}

class StopMidLevelTest : public test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        Wallet::coin = 0;
        Roster::killsThisRun = 0;
    }
};

TEST_F(StopMidLevelTest, AStopSignalMidLevelKeepsTheCoinsEarnedSoFar) {
    // The first level with one more object, which signals at the first kill.
    const fs::path assets = dir / "assets";
    fs::copy(FLAIL_ASSETS_DIR, assets, fs::copy_options::recursive);
    nlohmann::json level = nlohmann::json::parse(std::ifstream(assets / "scenes/Classic_1.json"));
    level["objects"].push_back({{"name", "Signaller"}, {"components", {{{"type", "SignalOnFirstKill"}}}}});
    std::ofstream(assets / "scenes/Classic_1.json") << level.dump();

    // SDL's own handlers would turn the signal into a quit event: test the game's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        freshSave(R"({"version":1,"ints":{"FirstTimePlayGame":1,"COIN":300,"NEVERSHOWAGAIN":1}})");
        SignalOnFirstKill::signal = signal;
        Roster::killsThisRun = 0;
        CommandLine options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 4;
        options.seconds = 100;
        options.scene = "Classic_1";
        options.assets = assets.string();
        options.saveDir = saveDir();
        FlailGame game;
        ASSERT_EQ(Application::run(options, game), 0);
        EXPECT_LT(Time::unscaledTime(), 100.0);  // stopped early, in the level
        ASSERT_EQ(Roster::killsThisRun, 1);
        EXPECT_EQ(Wallet::coin, 310);
        EXPECT_EQ(saved().GetInt("COIN"), 310);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, nullptr);
}
