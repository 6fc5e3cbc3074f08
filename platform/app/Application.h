#pragma once
// Runs a game from the command line: sets up the engine and its subsystems,
// then the game's, loads the start scene, runs frames until told to stop,
// prints the report.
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

// What a game hands the engine to be run, built by its `main`: the engine
// calls these and names nothing else of the game. A game that needs one of
// them overrides it.
class Game {
public:
    virtual ~Game() = default;
    // Its subsystems, installed after the engine's and called after them.
    virtual void installSubsystems(Engine& engine, const CommandLine& options) {}
    // Once, after the settings store is open and before the start scene
    // loads, whatever scene that is. Returns what is wrong when the game
    // cannot start, else "".
    virtual std::string start() { return ""; }
    // At the end of a run (a quit, a stop signal, the end of --frames or
    // --seconds), before the last save.
    virtual void stop() {}
    // Its fields of --report, after the engine's.
    virtual void addReport(nlohmann::json& report) const {}
};

class Application {
public:
    // Returns the process exit status.
    static int main(int argc, char** argv, Game& game);
    static int run(const CommandLine& options, Game& game);
    static nlohmann::json report(const Game& game);
    static const CommandLine& options();
    // Sets up the engine's subsystems, then the game's, as `flail` does
    // (tests use it too).
    static void installSubsystems(Engine& engine, const CommandLine& options, Game& game);
};

}  // namespace flail
