#pragma once
// Runs the game from the command line: sets up the engine and its subsystems,
// loads the start scene, runs frames until told to stop, prints the report.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/CommandLine.h"

namespace flail {

class Engine;

// Subsystems (physics, window, audio, input) install themselves from static
// initialisers, lowest order first.
struct SubsystemInstaller {
    SubsystemInstaller(int order, std::function<void(Engine&, const CommandLine&)> install);
};

// Fields that --report prints; game code adds the match's fields.
struct ReportField {
    ReportField(std::string key, std::function<nlohmann::json()> value);
};

// Game code that runs once at start-up, after the settings store is open and
// before the start scene loads, whatever scene that is.
struct StartupStep {
    explicit StartupStep(std::function<void()> step);
};

class Application {
public:
    // Returns the process exit status.
    static int main(int argc, char** argv);
    static int run(const CommandLine& options);
    static nlohmann::json report();
    static const CommandLine& options();
    // Sets up the engine's subsystems as `flail` would (tests use it too).
    static void installSubsystems(Engine& engine, const CommandLine& options);
};

}  // namespace flail
