#include "platform/app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/core/Random.h"
#include "platform/data/SettingsStore.h"
#include "platform/core/Time.h"

namespace flail {
namespace {
CommandLine g_options;
}  // namespace

const CommandLine& Application::options() { return g_options; }

void Application::installSubsystems(Engine& engine, const CommandLine& options) {
    installEngineSubsystems(engine, options);
    installGameSubsystems(engine, options);
}

nlohmann::json Application::report() {
    nlohmann::json r;
    r["scene"] = Engine::current().scene().name();
    r["frames"] = Time::frameCount();
    r["seconds"] = Time::unscaledTime();
    r["timeScale"] = Time::timeScale();
    addEngineReport(r);
    addGameReport(r);
    return r;
}

int Application::run(const CommandLine& options) {
    g_options = options;
    // FLAIL_LOG=debug (or info) echoes more of the debug log to stderr.
    if (const char* level = std::getenv("FLAIL_LOG")) {
        std::string l = level;
        if (l == "debug") Log::setEchoLevel(LogLevel::Debug);
        else if (l == "info") Log::setEchoLevel(LogLevel::Info);
    }
    std::string saveDir = options.saveDir.empty() ? defaultSaveDir() : options.saveDir;
    std::error_code ignored;
    std::filesystem::create_directories(saveDir, ignored);
    PlayerPrefs::open(settingsFileIn(saveDir));
    EngineOptions engineOptions;
    engineOptions.clock = options.headless ? ClockKind::Virtual : ClockKind::Real;
    Engine engine(engineOptions);
    if (options.seed) Random::seed(*options.seed);  // a new engine starts from the default seed
    installSubsystems(engine, options);

    const auto& scenes = ProjectSettings::get().scenes;
    std::string start = options.scene.empty() ? (scenes.empty() ? "" : scenes.front()) : options.scene;
    std::string error;
    if (start.empty() || !engine.loadScene(start, &error)) {
        std::fprintf(stderr, "flail: %s\n", start.empty() ? "the build list has no scenes" : error.c_str());
        return 1;
    }
    while (!engine.quitRequested()) {
        if (options.frames && Time::frameCount() >= *options.frames) break;
        if (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9) break;
        engine.tick();
    }
    int status = engine.quitRequested().value_or(0);
    engine.finish();
    PlayerPrefs::Save();  // whatever was written but not yet saved is kept too
    if (options.report) std::cout << report().dump() << std::endl;
    return status;
}

int Application::main(int argc, char** argv) {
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
    return run(*options);
}

}  // namespace flail
