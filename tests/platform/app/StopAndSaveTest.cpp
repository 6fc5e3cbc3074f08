// The moments a player expects their progress kept: a stop by SIGTERM or
// SIGINT in the middle of a level (the loop stops and saves, as on a quit),
// and the game going to the background.
#include <gtest/gtest.h>

#include "support/FlailTest.h"

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "match/Roster.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/Wallet.h"
#include "support/TempDir.h"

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

class StopAndSaveTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        Wallet::coin = 0;
        Roster::killsThisRun = 0;
    }
    void TearDown() override {
        PlayerPrefs::reset();
        Assets::setRoot(FLAIL_ASSETS_DIR);
        FlailTest::TearDown();
    }
    SettingsStore saved() { return SettingsStore(settingsFileIn((dir / "save").string())); }

    test::TempFolder dir{"flail-stop"};
};

TEST_F(StopAndSaveTest, AStopSignalMidLevelKeepsTheCoinsEarnedSoFar) {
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
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        std::ofstream(settingsFileIn((dir / "save").string()))
            << R"({"version":1,"ints":{"FirstTimePlayGame":1,"COIN":300,"NEVERSHOWAGAIN":1}})";
        SignalOnFirstKill::signal = signal;
        Roster::killsThisRun = 0;
        CommandLine options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 4;
        options.seconds = 100;
        options.scene = "Classic_1";
        options.assets = assets.string();
        options.saveDir = (dir / "save").string();
        ASSERT_EQ(Application::run(options), 0);
        EXPECT_LT(Time::unscaledTime(), 100.0);  // stopped early, in the level
        ASSERT_EQ(Roster::killsThisRun, 1);
        EXPECT_EQ(Wallet::coin, 310);
        EXPECT_EQ(saved().GetInt("COIN"), 310);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, nullptr);
}

TEST_F(StopAndSaveTest, GoingToTheBackgroundSaves) {
    const std::string file = settingsFileIn(dir.string());
    Engine engine;
    CommandLine options;
    options.headless = true;
    Application::installSubsystems(engine, options);
    PlayerPrefs::open(file);
    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    SDL_Event willEnter{}, didEnter{};
    willEnter.type = SDL_APP_WILLENTERBACKGROUND;
    didEnter.type = SDL_APP_DIDENTERBACKGROUND;
    const std::pair<const char*, SDL_Event> events[] = {
        {"will enter background", willEnter},
        {"did enter background", didEnter},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
    };
    int coins = 100;
    for (auto [what, event] : events) {
        SCOPED_TRACE(what);
        PlayerPrefs::SetInt("COIN", ++coins);
        engine.tick();
        EXPECT_NE(SettingsStore(file).GetInt("COIN"), coins);  // nothing saved before
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        engine.tick();
        EXPECT_EQ(SettingsStore(file).GetInt("COIN"), coins);
    }
}
