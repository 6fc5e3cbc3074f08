#pragma once
// The game's side of the application: its subsystems in order (installed
// after the engine's; see platform/app/Application.h) and the reset of its
// match state.
namespace flail {

// The game's shared match state as a fresh process starts: the match flags
// (MatchFlags), the wallet, the mode being played, the run's counters and every
// component's class-wide Instance.
void resetMatchState();

}  // namespace flail
