#pragma once
// The game's side of the application: the game as `main` hands it to the
// engine (its subsystems in order, installed after the engine's; its
// start-up; the end of its run; its fields of --report) and the reset of its match state.
#include "platform/app/Application.h"

namespace flail {

class FlailGame : public Game {
public:
    void installSubsystems(Engine& engine, const CommandLine& options) override;
    std::string start() override;
    void stop() override;
    void addReport(nlohmann::json& report) const override;
};

// The game's shared match state as a fresh process starts: every class-wide
// static (the match flags, the wallet, the mode being played, the run's
// counters, every component's Instance, the hooks) and the services' own
// state go back to the start values they registered (state/ResetOnNewMatch.h).
void resetMatchState();

}  // namespace flail
