#include "platform/app/Application.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SceneBuilder.h"
#include "platform/core/Random.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Render.h"
#include "platform/core/Time.h"

namespace flail {
namespace {
CommandLine g_options;

// SIGTERM and SIGINT only set this; the frame loop then stops and saves as on
// a quit (saving inside the handler could meet the store half-changed).
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int signal) { g_stopSignal = signal; }

// For the length of a run; a second signal stops the game at once.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGINT, &action, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    bool received() const { return g_stopSignal != 0; }

private:
    struct sigaction oldTerm_ {}, oldInt_ {};
};
}  // namespace

const CommandLine& Application::options() { return g_options; }

void Application::installSubsystems(Engine& engine, const CommandLine& options, Game& game) {
    installEngineSubsystems(engine, options);
    game.installSubsystems(engine, options);
}

nlohmann::json Application::report(const Game& game) {
    nlohmann::json r;
    r["scene"] = Engine::current().scene().name();
    r["frames"] = Time::frameCount();
    r["seconds"] = Time::unscaledTime();
    r["timeScale"] = Time::timeScale();
    if (Camera* camera = Camera::main()) r["cameraSize"] = camera->orthographicSize;
    addEngineReport(r);
    game.addReport(r);
    return r;
}

int Application::run(const CommandLine& options, Game& game) {
    g_options = options;
    // FLAIL_LOG=debug (or info) echoes more of the debug log to stderr.
    if (const char* level = std::getenv("FLAIL_LOG")) {
        std::string l = level;
        if (l == "debug") Log::setEchoLevel(LogLevel::Debug);
        else if (l == "info") Log::setEchoLevel(LogLevel::Info);
    }
    // Signals are caught before SDL starts, so that it leaves them to us.
    StopSignals stopSignals;
    if (!options.assets.empty()) Assets::setRoot(options.assets);
    // Bad data stops the start here, with the file it is in, and before any save.
    std::string error;
    if (!ProjectSettings::load(Assets::root() / "project.json", &error)) {
        std::fprintf(stderr, "flail: %s\n", error.c_str());
        return 1;
    }
    std::string saveDir = options.saveDir.empty() ? defaultSaveDir() : options.saveDir;
    std::error_code ignored;
    std::filesystem::create_directories(saveDir, ignored);
    PlayerPrefs::open(settingsFileIn(saveDir));
    EngineOptions engineOptions;
    engineOptions.clock = options.headless ? ClockKind::Virtual : ClockKind::Real;
    Engine engine(engineOptions);
    if (options.seed) Random::seed(*options.seed);  // a new engine starts from the default seed
    installSubsystems(engine, options, game);
    error = game.start();

    const auto& scenes = ProjectSettings::get().scenes;
    std::string start = options.scene.empty() ? (scenes.empty() ? "" : scenes.front()) : options.scene;
    if (error.empty() && start.empty()) error = "the build list has no scenes";
    if (error.empty()) error = SceneBuilder::checkData(engine.scene());
    if (error.empty()) engine.loadScene(start, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "flail: %s\n", error.c_str());
        return 1;
    }
    while (!engine.quitRequested() && !stopSignals.received()) {
        if (options.frames && Time::frameCount() >= *options.frames) break;
        if (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9) break;
        engine.tick();
    }
    engine.finish();  // a screenshot that cannot be written fails the run
    int status = engine.quitRequested().value_or(0);
    PlayerPrefs::Save();  // whatever was written but not yet saved is kept too
    if (options.report) std::cout << report(game).dump() << std::endl;
    return status;
}

int Application::main(int argc, char** argv, Game& game) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "flail: %s\n%s", error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    // Nothing in the game reads its kept debug lines: they are not even built.
    Log::setKeepLevel(LogLevel::Info);
    return run(*options, game);
}

}  // namespace flail
