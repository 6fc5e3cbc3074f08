#pragma once
// Runs the game from the command line: sets up the engine and its subsystems,
// loads the start scene, runs frames until told to stop, prints the report.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/CommandLine.h"

namespace flail {

class Engine;

// The engine's subsystems in the order they are called each frame, and the
// engine's fields of --report (platform/app/EngineSubsystems.cpp).
void installEngineSubsystems(Engine& engine, const CommandLine& options);
void addEngineReport(nlohmann::json& report);

// The game's side of a run, defined once by the game: its subsystems, installed
// after the engine's (app/Game.cpp), and its fields of --report
// (match/MatchReport.cpp).
void installGameSubsystems(Engine& engine, const CommandLine& options);
void addGameReport(nlohmann::json& report);

// The game's start-up, once, after the settings store is open and before the
// start scene loads, whatever scene that is (app/Game.cpp).
// Returns what is wrong when the game cannot start, else "".
std::string startGame();
// The game's side of the end of a run (a quit, a stop signal, the end of
// --frames or --seconds), before the last save (app/Game.cpp).
void stopGame();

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
