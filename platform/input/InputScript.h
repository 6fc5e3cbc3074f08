#pragma once
// `--input FILE`: a script of timed pointer and key actions replayed through
// the input layer, so buttons and joysticks react as to a real mouse or touch.
//
// The file is a JSON list (or {"actions": [...]}) of actions:
//   {"time": 1.5, "action": "down", "object": "/Canvas/Joystick"}
//   {"time": 1.7, "action": "move", "object": "/Canvas/Joystick", "offset": [80, 0]}
//   {"time": 2.5, "action": "up", "at": [640, 360]}
//   {"time": 3.0, "action": "key", "key": "Escape", "hold": 0.2}
// `time` is in real seconds since the start (the time scale does not stretch
// it). Pointer actions take a screen position `at` ([x, y] in screen units,
// origin at the bottom left) or the path of an active scene object whose
// centre is used (an interface object's rectangle, else its position seen by
// the main camera), plus an optional `offset`; `finger` (default 0) tells
// touches apart. A key is pressed and let go `hold` seconds later (default:
// the next frame). Actions due in the same frame run in file order.
// A pointer action on an object may `wait` up to that many more real seconds
// for the object to show (a screen that comes after a fight of any length);
// the time it waited moves every later action by as much. A file is at most
// 4 MB and 50,000 actions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace flail {

class Subsystem;

struct InputAction {
    enum class Kind { Down, Move, Up, Key };
    double time = 0;
    Kind kind = Kind::Down;
    std::optional<Vector2> at;  // else `object`
    std::string object;
    Vector2 offset;
    long long finger = 0;
    std::string key;
    double hold = 0;
    double wait = 0;  // real seconds an object action may wait for its object
    int index = 0;  // 1-based position in the file, for messages
};

struct InputScript {
    // Far beyond any script written by hand or by a test; a bigger file is refused.
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxActions = 50000;

    std::string path;
    std::vector<InputAction> actions;  // by time, file order kept for equal times

    // Reads and checks the whole file; nullopt with `error` naming the file,
    // the action and the field when anything is wrong.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    static std::optional<InputScript> parse(const std::string& path, const std::string& text, std::string& error);
};

// Plays `script` at the start of every frame; it belongs after the window
// (which clears the input edges and reads its events) and before the
// interface reads the pointers.
std::unique_ptr<Subsystem> inputReplay(const InputScript& script);

// Where an action's pointer goes on screen this frame; nullopt (with
// `error`) when its object is not in the scene.
std::optional<Vector2> screenPointOf(const InputAction& action, std::string& error);

}  // namespace flail
