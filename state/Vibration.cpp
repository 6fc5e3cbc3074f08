/*
 * Buzzes the device, then rumbles the player's pad for Device::kVibrateSeconds.
 */
#include "state/Vibration.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "state/MatchFlags.h"

namespace flail {

void Vibration::onHit(int player, bool optionOn) {
    if (!optionOn) return;
    Device::vibrate();
    Input::rumble(player, kRumbleStrength, Device::kVibrateSeconds);
}

void Vibration::always(int player) {
    Device::vibrate();
    // Reads the shared flag because the caller passes no option here, unlike onHit.
    if (MatchFlags::isVibration) Input::rumble(player, kRumbleStrength, Device::kVibrateSeconds);
}

}  // namespace flail
