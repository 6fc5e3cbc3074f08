#pragma once
// Input state for the frame: pointers (mouse and touches), keys, gamepads,
// named actions (a key and a pad button each, which a player can rebind) and
// named axes ("Horizontal", "Vertical", "Horizontal2", "Vertical2") in [-1, 1].
// Events come from the window's event pump (handleEvent); without a window
// tests feed the same calls directly.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace flail {

// Gamepad buttons as the menus read them. Up, Down, Left and Right are the
// d-pad or the left stick pushed more than half way (steering reads them as
// the d-pad alone: the stick steers by how far it is pushed).
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right, LeftShoulder, RightShoulder, Count };

// "A", "B", "X", "Y", "Back", "Start", "Up", "Down", "Left", "Right",
// "LeftShoulder", "RightShoulder"; "" for Count.
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonNamed(std::string_view name);

// What sets off a named action: a key, a pad button, or both. The button is
// read on the pad of `player` (1 or 2); 0 reads it on any pad.
struct ActionBinding {
    std::string key;                   // an SDL key name; empty: none
    PadButton pad = PadButton::Count;  // Count: none
    int player = 0;
};

// The actions the named axes read: "Horizontal-" and "Horizontal+" pull
// "Horizontal" to -1 and 1, "Vertical-" is down, "Vertical+" up; the same with
// "Horizontal2" and "Vertical2" for the second player. Out of the box they are
// WASD and the first pad's d-pad, the arrows and the second pad's d-pad.
inline constexpr const char* kAxisActions[] = {"Horizontal-", "Horizontal+", "Vertical-", "Vertical+",
                                               "Horizontal2-", "Horizontal2+", "Vertical2-", "Vertical2+"};

struct Pointer {
    long long id = 0;          // mouse: -1; touches: the finger id
    Vector2 position;          // screen pixels, origin at the bottom-left
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

class Input {
public:
    // --- pointers ------------------------------------------------------------
    // Every pointer that is down or went up this frame.
    static const std::vector<Pointer>& pointers();
    // The primary pointer: the mouse button or the first touch.
    static bool pointerHeld();
    static Vector2 pointerPosition();
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();

    // --- keys (by SDL key name, e.g. "A", "Left", "Space", "Escape") --------
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    // Whether SDL knows `keyName` as a key; its own spelling of it ("j" -> "J").
    static bool isKeyName(std::string_view keyName);
    static std::string keyName(std::string_view keyName);
    // A key that went down this frame, for a control waiting for the next key.
    static std::optional<std::string> keyPressedThisFrame();

    // --- gamepad buttons (any pad) ----------------------------------------------
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    // Held or pressed this frame on the pad of `player` (1 or 2; 0: any pad).
    static bool GetPadButton(PadButton button, int player);
    static bool GetPadButtonDown(PadButton button, int player);
    // A button that went down this frame, with the player whose pad it was on
    // (0 for a pad without a player).
    struct PadPress {
        PadButton button;
        int player;
    };
    static std::optional<PadPress> padButtonPressedThisFrame();

    // --- named actions ------------------------------------------------------------
    // What `action` is bound to from now on and after every reset (the
    // game's own actions, once at start-up); bound at once too.
    static void setDefaultAction(std::string_view action, ActionBinding binding);
    // Replaces what sets off `action` (the axes' actions too: they steer at once).
    static void bindAction(std::string_view action, ActionBinding binding);
    // What sets it off now; an empty binding for an action never bound.
    static ActionBinding actionBinding(std::string_view action);
    static bool GetAction(std::string_view action);
    static bool GetActionDown(std::string_view action);

    // --- named axes ----------------------------------------------------------
    // The value of a named axis in [-1, 1]: the strongest of its sources (an
    // on-screen joystick, keys, a gamepad stick). 0 when nothing is registered.
    static float GetAxis(std::string_view axisName);
    // An on-screen joystick (or anything else) feeding an axis; `owner`
    // identifies the source so it can be removed again.
    static void addAxisSource(std::string axisName, const void* owner, std::function<float()> value);
    static void removeAxisSources(const void* owner);
    // Whether keys or a gamepad are steering right now: some of the named
    // axes' keys, or a pad's stick or d-pad, away from rest.
    static bool steeringByKeysOrPad();
    // Told each time keys or pads start (true) or stop (false) steering, as
    // it happens. One listener for the process; none by default.
    static inline void (*onSteeringByKeysOrPad)(bool steering) = nullptr;

    // --- direct feeding, for tests and the autoplay bot -------------------------
    static void pointerDown(long long id, Vector2 position);
    static void pointerMove(long long id, Vector2 position);
    static void pointerUp(long long id, Vector2 position);
    static void keyDown(std::string_view keyName);
    static void keyUp(std::string_view keyName);
    // Gamepads by id (SDL's instance id). `sdlAxis` is an SDL_GameControllerAxis,
    // `value` in [-1, 1] with SDL's y growing downwards; `direction` of the
    // d-pad: 0 up, 1 down, 2 left, 3 right. A pad that comes takes the first
    // player without one (1, then 2), also in the middle of a fight, and keeps
    // it while it stays; a pad beyond two has no player.
    static void gamepadAdded(long long id, std::string name = "");
    static void gamepadRemoved(long long id);
    static void gamepadAxis(long long id, int sdlAxis, float value);
    static void gamepadDpad(long long id, int direction, bool pressed);
    static void gamepadButton(long long id, PadButton button, bool pressed);
    static int gamepadCount();
    // The player a pad steers (1 or 2), 0 for none or an unknown pad.
    static int gamepadPlayer(long long id);
    // The name of the pad of `player`, as its maker or SDL's database gives
    // it; "" when that player has no pad (or it came without a name).
    static std::string gamepadName(int player);
    static bool hasGamepad(int player);

    // --- rumble ----------------------------------------------------------------------
    // Rumbles the pad of `player` for `seconds` at `strength` (0..1); nothing
    // without one. Each call is counted on the pad, also on pads fed directly.
    static void rumble(int player, float strength, float seconds);
    static int gamepadRumbles(long long id);
    // Forgets every pointer, key, pad and axis source, and binds every action
    // to its default again (tests).
    static void reset();
};

}  // namespace flail
