/*
 * Holds the one process-wide clock state. Game code reads it through the Time accessors, while
 * timeState hands out a mutable reference for advancing it. Running totals are doubles and narrow
 * to float only when read, so rounding does not build up in them.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/TimeState.h"
#include "platform/data/Project.h"

namespace flail {
namespace {
internal::TimeState g_time;
}  // namespace

void internal::resetTime() {
    g_time = internal::TimeState{};
    // Must follow the assignment above, which would otherwise put the built-in step back over the
    // project's.
    g_time.fixedDeltaTime = ProjectSettings::get().fixedDeltaTime;
}

internal::TimeState& internal::timeState() { return g_time; }
float Time::timeScale() { return g_time.timeScale; }
// A negative scale becomes 0, so scaled time can freeze but not run backwards.
void Time::setTimeScale(float scale) { g_time.timeScale = std::max(0.f, scale); }
float Time::deltaTime() { return g_time.deltaTime; }
float Time::unscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g_time.time); }
float Time::unscaledTime() { return static_cast<float>(g_time.unscaledTime); }
float Time::realtimeSinceStartup() {
    // Checks that an engine exists before asking for the current one; without one, the stored
    // value is returned.
    if (Engine::exists() && Engine::current().options().clock == ClockKind::Real)
        return static_cast<float>(Engine::current().realtimeNow());
    return static_cast<float>(g_time.realtime);
}
float Time::fixedDeltaTime() { return g_time.fixedDeltaTime; }
// The lower bound keeps the step length above zero.
void Time::setFixedDeltaTime(float seconds) { g_time.fixedDeltaTime = std::max(1e-5f, seconds); }
long long Time::frameCount() { return g_time.frameCount; }

}  // namespace flail
