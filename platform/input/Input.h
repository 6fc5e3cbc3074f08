#pragma once
// Input state for the frame: pointers (mouse and touches), keys, gamepads, and
// named axes ("Horizontal", "Vertical", "Horizontal2", "Vertical2") in [-1, 1].
// Events come from the window's event pump (handleEvent); without a window
// tests feed the same calls directly.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace flail {

// Gamepad buttons as the menus read them. Up, Down, Left and Right are the
// d-pad or the left stick pushed more than half way.
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right, Count };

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

    // --- gamepad buttons (any pad) ----------------------------------------------
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);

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
    // d-pad: 0 up, 1 down, 2 left, 3 right.
    static void gamepadAdded(long long id);
    static void gamepadRemoved(long long id);
    static void gamepadAxis(long long id, int sdlAxis, float value);
    static void gamepadDpad(long long id, int direction, bool pressed);
    static void gamepadButton(long long id, PadButton button, bool pressed);
    static int gamepadCount();
    // Forgets every pointer, key, pad and axis source (tests).
    static void reset();
};

}  // namespace flail
