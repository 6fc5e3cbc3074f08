#pragma once
// The shared real-time wait: records the real time since start-up when it
// first runs and ends at the first check (at once, then once a frame) at which
// that time plus `time` has been reached. Ignores the time scale, including 0.
#include "platform/core/Coroutine.h"

namespace flail {

inline WaitForSecondsRealtime WaitForRealSeconds(float time) { return WaitForSecondsRealtime(time); }

}  // namespace flail
