#pragma once
// The player's controls: each action (steering for each player, pause, back,
// confirm, each booster) has a key and a pad button, kept in the settings
// store (KEY_<id>, PAD_<id>) and handed to the input layer at once, so menus
// and fights follow a change in the same frame.
#include <optional>
#include <string>

#include "platform/input/Input.h"

namespace flail {

enum class Control {
    P1Up, P1Down, P1Left, P1Right,
    P2Up, P2Down, P2Left, P2Right,
    Pause, Back, Confirm,
    BoosterHealth, BoosterStrength, BoosterKill,
    Count
};

struct ControlInfo {
    const char* id;      // in the settings keys: "P1_LEFT"
    const char* label;   // on the CONTROLS page: "STEER LEFT"
    const char* action;  // the input layer's action: "Horizontal-"
    int player;          // 1 or 2; 0 for the menus' actions, shared by both
    const char* key;     // the defaults
    PadButton pad;
};

class Controls {
public:
    static const ControlInfo& info(Control control);
    static ActionBinding binding(Control control);
    static bool pressed(Control control);  // this frame
    static bool held(Control control);

    // Reads every binding from the store. An action without entries (a save
    // older than the controls) keeps its default; a damaged entry is named
    // in the log and that action alone falls back to its default.
    static void load();
    // Gives `control` a new key (or pad button), stored and saved at once.
    // When another action of the same player (or a menu action) had it, that
    // action takes the old one in exchange and is returned.
    static std::optional<Control> setKey(Control control, const std::string& key);
    static std::optional<Control> setPad(Control control, PadButton button);
    // Every action back to its default, stored and saved.
    static void resetToDefaults();
    // The defaults in the input layer, nothing stored (a fresh process, tests).
    static void reset();

    // "D-PAD LEFT", "A", "LB": how a pad button is named on the page.
    static std::string padLabel(PadButton button);
    // "J", "LEFT", "RETURN": how a key is named on the page.
    static std::string keyLabel(const std::string& key);
};

}  // namespace flail
