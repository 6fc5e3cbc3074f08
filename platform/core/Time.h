#pragma once
// Game time. Scaled time stretches with the time scale (0 freezes it); real
// time ignores it. The physics step advances in scaled time.
namespace flail {

class Time {
public:
    static float timeScale();
    static void setTimeScale(float scale);
    static float deltaTime();          // scaled length of this frame
    static float unscaledDeltaTime();  // real length of this frame
    static float time();               // scaled seconds since start-up (at this frame)
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();     // length of one physics step, in scaled seconds
    static void setFixedDeltaTime(float seconds);
    static long long frameCount();

    // Engine side.
    struct State {
        float timeScale = 1;
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0, realtime = 0;
        float fixedDeltaTime = 0.02f;
        double fixedAccumulator = 0;
        long long frameCount = 0;
        float maximumDeltaTime = 1.f / 3;  // a slow frame advances scaled time by at most this
        int maxStepsPerFrame = 8;           // and runs at most this many physics steps
    };
    static State& state();
};

}  // namespace flail
