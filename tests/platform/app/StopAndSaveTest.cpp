// The moments a player expects their progress kept: a stop by SIGTERM or
// SIGINT in the middle of a run (the loop stops and saves, as on a quit),
// and the game going to the background.
#include <gtest/gtest.h>

#include "support/SaveFolderFixture.h"

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"

using namespace flail;
namespace fs = std::filesystem;

namespace {
// Writes a setting in the tenth frame; then the process gets a signal, as
// from a system ending the game.
class SignalInTheTenthFrame : public Subsystem {
public:
    explicit SignalInTheTenthFrame(int signal) : signal_(signal) {}
    void endFrame() override {
        if (++frames_ != 10) return;
        PlayerPrefs::SetInt("COIN", 310);
        std::raise(signal_);
    }

private:
    int signal_;
    int frames_ = 0;
};

class SignalledGame : public Game {
public:
    explicit SignalledGame(int signal) : signal_(signal) {}
    void installSubsystems(Engine& engine, const CommandLine&) override {
        engine.addSubsystem(std::make_unique<SignalInTheTenthFrame>(signal_));
    }

private:
    int signal_;
};
}  // namespace

using StopAndSaveTest = test::SaveFolderTest;

TEST_F(StopAndSaveTest, AStopSignalMidRunKeepsWhatWasWrittenSoFar) {
    // A project of one empty scene.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "project.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
    // SDL's own handlers would turn the signal into a quit event: test the engine's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        freshSave(R"({"version":1,"ints":{"COIN":300}})");
        SignalledGame game(signal);
        CommandLine options;
        options.headless = true;
        options.frames = 100;
        options.assets = assets.string();
        options.saveDir = saveDir();
        ASSERT_EQ(Application::run(options, game), 0);
        EXPECT_EQ(Time::frameCount(), 10) << "stopped in the frame of the signal";
        EXPECT_EQ(saved().GetInt("COIN"), 310);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, nullptr);
}

TEST_F(StopAndSaveTest, GoingToTheBackgroundSaves) {
    const std::string file = settingsFileIn(dir.string());
    Engine engine;
    CommandLine options;
    options.headless = true;
    installEngineSubsystems(engine, options);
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
