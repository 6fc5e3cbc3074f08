#pragma once
// The engine's process-wide state, reset in one place: every new Engine
// starts as a fresh process would (the time, the random source, input, the
// debug log, the screen, the notice, the device's test stand-ins, the leaderboards, the audio
// listener). The scene objects and the physics world need no reset: the
// engine owns them and they go with it.
namespace flail::internal {

void resetEngineState();

// The pieces, each beside the state it resets.
void resetTime();           // Time.cpp
void resetRandom();         // Random.cpp: the start state, as before any --seed
void resetDevice();         // Device.cpp: the clock's date, the save folder, the openers
void resetLeaderboards();  // Leaderboards.cpp: back to the local service, reopened at next use
void resetAudioListener();  // AudioSource.cpp: not paused
void resetAds();            // ads/LocalAds.cpp: the local networks' shared videos and fills

}  // namespace flail::internal
