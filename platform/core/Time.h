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
};

}  // namespace flail
