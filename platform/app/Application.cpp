#include "platform/app/Application.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolders.h"
#include "platform/data/Project.h"
#include "platform/data/SaveFolderLock.h"
#include "platform/data/SceneBuilder.h"
#include "platform/core/Random.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Render.h"
#include "platform/core/Time.h"

namespace flail {
namespace {
CommandLine g_options;
Game* g_game = nullptr;  // the game being run, from run() to its end

// SIGTERM and SIGINT only set this; the frame loop then stops and saves as on
// a quit (saving inside the handler could meet the store half-changed).
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int signal) { g_stopSignal = signal; }

// From the first thing `flail` does to the end of the run; a second signal
// stops the game at once. Nested (main, then run) it is installed once, so a
// signal that came during start-up is still seen by the frame loop. The two
// signals are let through too, should the game be started with them blocked.
class StopSignals {
public:
    StopSignals() {
        if (depth_++ > 0) return;
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGINT, &action, &oldInt_);
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGTERM);
        sigaddset(&both, SIGINT);
        sigprocmask(SIG_UNBLOCK, &both, &oldMask_);
    }
    ~StopSignals() {
        if (--depth_ > 0) return;
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    }

private:
    static inline int depth_ = 0;
    static inline struct sigaction oldTerm_ {}, oldInt_ {};
    static inline sigset_t oldMask_ {};
};
bool keepsRunning(const Engine& engine, const CommandLine& options) {
    if (engine.quitRequested() || g_stopSignal != 0) return false;
    if (options.frames && Time::frameCount() >= *options.frames) return false;
    if (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9) return false;
    return true;
}

int finishRun(Engine& engine, const CommandLine& options) {
    engine.finish();  // a screenshot that cannot be written fails the run
    int status = engine.quitRequested().value_or(0);
    g_game->stop();
    PlayerPrefs::Save();  // whatever was written but not yet saved is kept too
    if (options.report) std::cout << Application::report(*g_game).dump() << std::endl;
    return status;
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls us once per display frame, and a
// blocking loop would freeze the page. A headless run is on the virtual clock,
// so it plays as many frames as fit in a slice of each display frame.
std::unique_ptr<Engine> g_browserEngine;

void browserFrame() {
    Engine& engine = *g_browserEngine;
    double sliceEnd = emscripten_get_now() + (g_options.headless ? 10.0 : 0.0);
    do {
        if (!keepsRunning(engine, g_options)) {
            emscripten_cancel_main_loop();
            int status = finishRun(engine, g_options);
            g_browserEngine.reset();
            emscripten_force_exit(status);
            return;
        }
        engine.tick();
    } while (emscripten_get_now() < sliceEnd);
}
#endif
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
    g_game = &game;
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
    // Before anything is read or written there: another run may be saving.
    SaveFolderLock lock(saveDir);
    if (lock.state() == SaveFolderLock::State::Busy) {
        std::fprintf(stderr, "flail: the game is already running with the save folder %s\n", saveDir.c_str());
        return 1;
    }
    if (lock.state() == SaveFolderLock::State::Held)
        removeLeftoverTemporaries(saveDir);
    else
        Log::Warning("save folder: " + lock.error());
    PlayerPrefs::open(settingsFileIn(saveDir));
    EngineOptions engineOptions;
    engineOptions.clock = options.headless ? ClockKind::Virtual : ClockKind::Real;
    auto running = std::make_unique<Engine>(engineOptions);
    Engine& engine = *running;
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
#ifdef __EMSCRIPTEN__
    g_browserEngine = std::move(running);
    emscripten_set_main_loop(browserFrame, 0, true);  // never returns
#endif
    while (keepsRunning(engine, options)) engine.tick();
    return finishRun(engine, options);
}

int Application::main(int argc, char** argv, Game& game) {
    StopSignals stopSignals;  // first: a stop during start-up still saves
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
    auto data = findDataFolders(dataFolderCandidates(executableDir()), options->assets, error);
    if (!data) {
        std::fprintf(stderr, "flail: %s\n", error.c_str());
        return 1;
    }
    error = CommandLine::saveDirInData(*options, data->assets);
    if (!error.empty()) {
        std::fprintf(stderr, "flail: %s\n%s", error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    Assets::setRoot(data->assets);
    Assets::setGenerated(data->generated);
    return run(*options, game);
}

}  // namespace flail

#ifdef __EMSCRIPTEN__
// The page reads the run's --report at any frame (Module.report() in web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* flail_report() {
    static std::string text;
    text = flail::Engine::exists() && flail::g_game ? flail::Application::report(*flail::g_game).dump() : "null";
    return text.c_str();
}
#endif
