#pragma once
// Vibration: the device's and, on a desktop with pads, a short rumble of the
// pad of the player concerned. The pad rumbles only with the VIBRATION option
// on; the device keeps its own rules (a hit only with the option on, the end
// of a level and the kill-all booster always).
namespace flail {

struct Vibration {
    static constexpr float kRumbleStrength = 0.6f;

    // A hit on the fighter of `player` (1 or 2); `optionOn`: the option as
    // the fighter took it.
    static void onHit(int player, bool optionOn);
    // The end of a level, the kill-all booster: felt even with the option off.
    static void always(int player);
};

}  // namespace flail
