#pragma once
// The game's side of the application: its subsystems in order (installed
// after the engine's; see platform/app/Application.h) and the reset of its
// match state.
namespace flail {

// The game's shared match state as a fresh process starts: every class-wide
// static (the match flags, the wallet, the mode being played, the run's
// counters, every component's Instance, the hooks) and the services' own
// state go back to the start values they registered (state/ResetOnNewMatch.h).
void resetMatchState();

}  // namespace flail
