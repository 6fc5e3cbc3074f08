#pragma once
// The clock's numbers as the frame loop advances them; game code reads them
// through Time.
namespace flail::internal {

struct TimeState {
    float timeScale = 1;
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    long long frameCount = 0;
    float maximumDeltaTime = 1.f / 3;  // a slow frame advances scaled time by at most this
    int maxStepsPerFrame = 8;           // and runs at most this many physics steps
};

TimeState& timeState();

}  // namespace flail::internal
