#include "platform/core/internal/EngineState.h"

#include "platform/ads/internal/LocalAdUnit.h"
#include "platform/core/Log.h"
#include "platform/device/Toast.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace flail::internal {

void resetEngineState() {
    resetTime();
    resetRandom();
    Input::reset();
    Log::clear();  // the lines; the echo level is the process's choice
    Screen::resetToDefault();
    Toast::clear();
    resetDevice();
    resetLeaderboards();
    resetAudioListener();
    resetAds();
}

}  // namespace flail::internal
