/*
 * Turns SDL events into a frame-by-frame picture of pointers, keys and gamepads, kept in one
 * shared State, and answers the game's polls from it. handleInputEvent translates an event and
 * hands it to the same public Input functions that a test can call directly. beginInputFrame wipes
 * the pressed and released marks of the previous frame, so it has to run before the new frame's
 * events are fed. An axis is the strongest pull among bound keys and buttons, sticks and
 * registered sources. Changes of key or stick state also run updateSteering, which reports when
 * built-in steering starts or stops.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/data/Project.h"
#include "platform/device/Device.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/core/Log.h"

namespace flail {
namespace {

// The mouse shares the pointer list with the fingers; one fixed id lets its press, moves and
// release find the same entry.
constexpr long long kMouseId = -1;

// The owner is an identity to compare in removeAxisSources and is not dereferenced. Several
// sources may name the same axis; GetAxis picks the strongest.
struct AxisSource {
    std::string axis;
    const void* owner;
    std::function<float()> value;
};

struct Gamepad {
    long long id = 0;
    SDL_GameController* controller = nullptr;  // null when fed directly (tests)
    std::string name;
    int player = 0;                             // 1 or 2; 0: none
    // Counts accepted requests, whether or not a controller is there to shake.
    int rumbles = 0;
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};   // SDL convention: y grows downwards
    bool dpad[4] = {};                          // up, down, left, right
    // The four direction entries are derived: updatePadDirections sets them from dpad and the left
    // stick together. The raw d-pad state stays in dpad, which steering reads.
    bool buttons[int(PadButton::Count)] = {};
};

// The player is copied at the moment of the press, so the record still holds if the pad is
// unplugged later in the frame.
struct PadPressed {
    int button;
    int player;
};

using ActionTable = std::map<std::string, ActionBinding, std::less<>>;

// What a fresh input layer binds: the axes' own, and what the game adds.
ActionTable& defaultActions() {
    // Keys must be spelled as SDL names them, because held keys are compared with them exactly.
    // The last value is the player whose pad counts. The table outlives Input::reset, and
    // setDefaultAction adds to it.
    static ActionTable table = {
        {"Horizontal-", {"A", PadButton::Left, 1}},  {"Horizontal+", {"D", PadButton::Right, 1}},
        {"Vertical-", {"S", PadButton::Down, 1}},    {"Vertical+", {"W", PadButton::Up, 1}},
        {"Horizontal2-", {"Left", PadButton::Left, 2}}, {"Horizontal2+", {"Right", PadButton::Right, 2}},
        {"Vertical2-", {"Down", PadButton::Down, 2}},   {"Vertical2+", {"Up", PadButton::Up, 2}},
    };
    return table;
}

struct State {
    std::vector<Pointer> pointers;  // in the order they went down
    // What pointerPosition falls back on when the list holds no usable pointer; a hovering mouse
    // moves it too.
    Vector2 lastPosition;
    int screenWidth = 0, screenHeight = 0;
    // Keys stay in held across frames; down and up last until the next beginInputFrame. The names
    // in them are canonical.
    std::set<std::string, std::less<>> held, down, up;
    std::vector<AxisSource> sources;
    std::vector<Gamepad> pads;  // in the order they were connected
    std::set<int> padDown;      // buttons pressed this frame, on any pad
    std::vector<PadPressed> padPresses;  // the same with the player of each, in order
    std::vector<std::string> keyPresses;  // keys pressed this frame, in order
    // A copy, so bindAction changes this state alone and a reset brings the defaults back.
    ActionTable actions = defaultActions();
    // The steering state last told to the listener; updateSteering compares against it.
    bool steering = false;
};

State& state() {
    static State s;
    return s;
}

// "a", "A" and "left" all name the same key as SDL's "A" and "Left". SDL's
// lookup compares against every key name, and the menus ask for a handful of
// keys every frame, so each name is looked up once and remembered.
const std::string& canonicalKey(std::string_view name) {
    // The returned references stay valid as the cache grows, since a std::map does not move its
    // entries.
    static std::map<std::string, std::string, std::less<>> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    std::string n(name);
    SDL_Keycode key = SDL_GetKeyFromName(n.c_str());
    std::string canonical = key == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(key);
    // A name SDL does not know stands for itself, so it can still be pressed and asked for, though
    // its spelling must then match exactly.
    if (canonical.empty()) canonical = n;
    return known.emplace(std::move(n), std::move(canonical)).first->second;
}

// The result points into the vector, so it must not be kept across a press or a new frame.
Pointer* findPointer(long long id) {
    for (auto& p : state().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The oldest pointer still held; else the last one that went up this frame.
const Pointer* primary() {
    const auto& list = state().pointers;
    for (const auto& p : list)
        if (p.held) return &p;
    // The list is in press order, so walking it backwards picks, of the pointers released this
    // frame, the one pressed latest.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->releasedThisFrame) return &*it;
    return nullptr;
}

const ActionBinding* findAction(std::string_view action) {
    auto it = state().actions.find(action);
    return it == state().actions.end() ? nullptr : &it->second;
}

Gamepad* padOf(int player) {
    for (auto& p : state().pads)
        if (p.player == player) return &p;
    return nullptr;
}

// Expects a canonical name. An empty key means that no key is bound.
bool keyHeld(const std::string& key) { return !key.empty() && state().held.count(key) > 0; }

// A bound direction steers by the d-pad alone; the stick adds its own
// deflection beside it.
bool steeringButtonHeld(const Gamepad& pad, PadButton button) {
    // Reading buttons for the four directions would count the stick here as well: pushed past half
    // way it sets them, and a partial deflection would then pull a full 1. Count means no button
    // and is not a valid index.
    switch (button) {
        case PadButton::Up: return pad.dpad[0];
        case PadButton::Down: return pad.dpad[1];
        case PadButton::Left: return pad.dpad[2];
        case PadButton::Right: return pad.dpad[3];
        case PadButton::Count: return false;
        default: return pad.buttons[int(button)];
    }
}

// How far an axis's action pulls: 1 while its key or its player's button is held.
float actionPull(std::string_view action) {
    const ActionBinding* b = findAction(action);
    if (!b) return 0;
    if (keyHeld(b->key)) return 1;
    if (b->pad == PadButton::Count) return 0;
    // Player 0 in a binding accepts a press from whichever pad, including one that has no player.
    for (const auto& pad : state().pads)
        if ((b->player == 0 || pad.player == b->player) && steeringButtonHeld(pad, b->pad)) return 1;
    return 0;
}

float actionAxis(std::string_view axis) {
    std::string name(axis);
    // Opposite directions held together cancel: "Horizontal+" gives 1, "Horizontal-" gives 1, and
    // the axis reads 0.
    return actionPull(name + "+") - actionPull(name + "-");
}

// Sticks rest slightly off centre; below the dead zone they read 0, above it
// the range is stretched so a full deflection still reads 1.
float deadZoned(float v) {
    constexpr float kDeadZone = 0.2f;
    float m = std::fabs(v);
    if (m <= kDeadZone) return 0;
    // A raw -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and gets its sign back as -0.5. Without the
    // stretch the reading would jump from 0 to 0.2 at the edge of the dead zone.
    return std::copysign(std::min(1.f, (m - kDeadZone) / (1 - kDeadZone)), v);
}

struct Stick {
    float x = 0, y = 0;  // y up
};

Stick stickOf(const Gamepad& pad, bool right) {
    int ax = right ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX;
    int ay = right ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_LEFTY;
    // The y axis is negated because SDL's grows downwards while the game's grows upwards. The dead
    // zone applies to x and y separately.
    return {deadZoned(pad.axes[ax]), -deadZoned(pad.axes[ay])};
}

// Keys and pad buttons through the axis's actions, and the sticks: the first
// player's pad's left stick drives the first pair, the second player's pad's
// the second pair (or, while the second player has no pad, the first pad's
// right stick does).
float builtInAxis(std::string_view axis) {
    bool second = axis == "Horizontal2" || axis == "Vertical2";
    bool horizontal = axis == "Horizontal" || axis == "Horizontal2";
    // Other axis names have no built-in pull and get their value from registered sources alone.
    if (!second && axis != "Horizontal" && axis != "Vertical") return 0;

    float keys = actionAxis(axis);
    Stick stick;
    // The fallback works one way: with a pad for player 2 and none for player 1, the first pair
    // has just its bound keys and buttons.
    if (const Gamepad* own = padOf(second ? 2 : 1)) stick = stickOf(*own, false);
    else if (const Gamepad* first = second ? padOf(1) : nullptr) stick = stickOf(*first, true);
    float pad = horizontal ? stick.x : stick.y;
    // The stronger pull wins and a tie goes to the keys: a held key at 1 beats a stick at -0.5,
    // and also a stick at -1.
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

bool keysOrPadDeflected() {
    // Registered axis sources are left out on purpose of the result: an on-screen joystick does
    // not count as steering by keys or pad.
    for (const char* axis : {"Horizontal", "Vertical", "Horizontal2", "Vertical2"})
        if (builtInAxis(axis) != 0) return true;
    return false;
}

// Only the transitions are told, so a listener that also follows the
// on-screen joysticks hears nothing while keys rest.
void updateSteering() {
    bool now = keysOrPadDeflected();
    if (now == state().steering) return;
    // Stored before the listener is called, so a listener that feeds input itself finds the new
    // state and is not called again for the same change.
    state().steering = now;
    if (Input::onSteeringByKeysOrPad) Input::onSteeringByKeysOrPad(now);
}

Gamepad* findPad(long long id) {
    for (auto& p : state().pads)
        if (p.id == id) return &p;
    return nullptr;
}

// SDL measures mouse y from the top of the window, the game from the bottom: with a height of 600,
// y 100 becomes 500. The height must have been given through setInputScreenSize first.
Vector2 flipped(float x, float y) { return {x, float(state().screenHeight) - y}; }

// Touch coordinates come normalised to the window the finger is on; without
// one (tests) they scale to the screen size given.
Vector2 touchPosition(const SDL_TouchFingerEvent& f) {
    int width = state().screenWidth, height = state().screenHeight;
    // A window id of 0, or one SDL no longer knows, leaves the stored screen size in use. With a
    // height of 800, a touch at y 0.25 lands at 0.75 * 800 = 600.
    if (SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr)
        SDL_GetWindowSize(window, &width, &height);
    return {f.x * float(width), (1 - f.y) * float(height)};
}

void openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    // The device index serves to open the pad and can shift as devices come and go. The instance
    // id is what later axis, button and removal events carry, so pads are stored under it.
    long long id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (findPad(id)) {  // SDL reports pads present at start-up once more
        // SDL counts opens of the same controller, so this close undoes the second open and leaves
        // the pad in use.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Input::gamepadAdded(id, name ? name : "");
    // Cannot be null: the id was not in the list above, so gamepadAdded has just appended it.
    Gamepad* pad = findPad(id);
    pad->controller = controller;
    Log::Info("input: gamepad connected: " + (pad->name.empty() ? std::string("unnamed") : pad->name) +
              (pad->player ? ", player " + std::to_string(pad->player) : ", no player free"));
}

// A joystick that SDL's game controller database does not know cannot be read
// as a pad: say how to teach it.
void noteUnknownJoystick(int deviceIndex) {
    // SDL announces pads it does know as joysticks too; those are handled by the controller event.
    if (SDL_IsGameController(deviceIndex)) return;
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    // Room for 32 hex digits and the closing zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    Log::Warning(std::string("input: \"") + (name ? name : "unnamed") + "\" (" + guid +
                 ") is not in SDL's game controller database; add its mapping to gamecontrollerdb.txt in " +
                 Device::saveFolder().string());
}

// SDL's own database knows the common pads; a gamecontrollerdb.txt beside the
// game's data or in the save folder adds more (one SDL mapping a line).
void loadControllerDatabases() {
    // The save folder comes second, so a player's mapping for a pad replaces the one from the
    // game's data.
    for (const std::filesystem::path& folder : {Assets::root(), Device::saveFolder()}) {
        std::filesystem::path file = folder / "gamecontrollerdb.txt";
        std::error_code ec;
        // An empty folder would make the path relative and search the current folder instead. The
        // error code overload keeps an unreadable path from throwing.
        if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
        int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
        if (added < 0) Log::Warning("input: " + file.string() + " cannot be read: " + SDL_GetError());
        else Log::Info("input: " + std::to_string(added) + " gamepad mappings from " + file.string());
    }
}

void setPadButton(Gamepad& pad, PadButton button, bool pressed) {
    bool& held = pad.buttons[int(button)];
    // Records the change from up to down and not the state, so a stream of axis events from a
    // stick held over gives one press until it is let go.
    if (pressed && !held) {
        state().padDown.insert(int(button));
        state().padPresses.push_back({int(button), pad.player});
    }
    held = pressed;
}

// The menu directions follow the d-pad and the left stick; half way counts,
// so a resting stick never moves a menu.
void updatePadDirections(Gamepad& pad) {
    // These values are already past the dead zone, so 0.5 here is a raw deflection of about 0.6.
    // The d-pad and stick are joined by "or": letting go of one while the other still points the
    // same way neither releases the button nor presses it again.
    Stick s = stickOf(pad, false);
    setPadButton(pad, PadButton::Up, pad.dpad[0] || s.y > 0.5f);
    setPadButton(pad, PadButton::Down, pad.dpad[1] || s.y < -0.5f);
    setPadButton(pad, PadButton::Left, pad.dpad[2] || s.x < -0.5f);
    setPadButton(pad, PadButton::Right, pad.dpad[3] || s.x > 0.5f);
}

void handleButton(const SDL_ControllerButtonEvent& b, bool pressed) {
    // The d-pad goes through gamepadDpad, not gamepadButton, because its four directions must be
    // merged with the stick. The index follows the order of Gamepad::dpad: up, down, left, right.
    int index = -1;
    switch (b.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: index = 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: index = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: index = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: index = 3; break;
        case SDL_CONTROLLER_BUTTON_A: Input::gamepadButton(b.which, PadButton::A, pressed); return;
        case SDL_CONTROLLER_BUTTON_B: Input::gamepadButton(b.which, PadButton::B, pressed); return;
        case SDL_CONTROLLER_BUTTON_X: Input::gamepadButton(b.which, PadButton::X, pressed); return;
        case SDL_CONTROLLER_BUTTON_Y: Input::gamepadButton(b.which, PadButton::Y, pressed); return;
        case SDL_CONTROLLER_BUTTON_BACK: Input::gamepadButton(b.which, PadButton::Back, pressed); return;
        case SDL_CONTROLLER_BUTTON_START: Input::gamepadButton(b.which, PadButton::Start, pressed); return;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Input::gamepadButton(b.which, PadButton::LeftShoulder, pressed); return;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            Input::gamepadButton(b.which, PadButton::RightShoulder, pressed);
            return;
        default: return;
    }
    Input::gamepadDpad(b.which, index, pressed);
}

}  // namespace

// --- pointers ----------------------------------------------------------------

const std::vector<Pointer>& Input::pointers() { return state().pointers; }

bool Input::pointerHeld() {
    const Pointer* p = primary();
    return p && p->held;
}

Vector2 Input::pointerPosition() {
    const Pointer* p = primary();
    // A released pointer still answers during the frame of its release; after that the last known
    // position does.
    return p ? p->position : state().lastPosition;
}

bool Input::pointerPressedThisFrame() {
    // Follows the primary pointer alone: a second finger landing while the first is held does not
    // show here, but does in pointers().
    const Pointer* p = primary();
    return p && p->pressedThisFrame;
}

bool Input::pointerReleasedThisFrame() {
    // With two fingers down, lifting the older one makes the other primary, so this reads false
    // until the last finger goes up.
    const Pointer* p = primary();
    return p && p->releasedThisFrame;
}

void Input::pointerDown(long long id, Vector2 position) {
    state().lastPosition = position;
    if (Pointer* p = findPointer(id)) {
        // A press, release and press of one id within a frame share an entry that carries both
        // marks. A second press without a release just moves the pointer.
        if (!p->held) p->pressedThisFrame = true;
        p->held = true;
        p->position = position;
        return;
    }
    // Appending keeps the list in press order, which primary() relies on to find the oldest.
    state().pointers.push_back({id, position, true, true, false});
}

void Input::pointerMove(long long id, Vector2 position) {
    state().lastPosition = position;
    // A pointer that is up keeps the position of its release, even if the mouse moves on in the
    // same frame.
    if (Pointer* p = findPointer(id); p && p->held) p->position = position;
}

void Input::pointerUp(long long id, Vector2 position) {
    Pointer* p = findPointer(id);
    if (!p || !p->held) return;
    state().lastPosition = position;
    p->position = position;
    p->held = false;
    p->releasedThisFrame = true;
}

// --- keys --------------------------------------------------------------------

bool Input::GetKey(std::string_view keyName) {
    // With nothing held the name lookup is skipped altogether.
    return !state().held.empty() && state().held.count(canonicalKey(keyName)) > 0;
}
bool Input::GetKeyDown(std::string_view keyName) {
    return !state().down.empty() && state().down.count(canonicalKey(keyName)) > 0;
}
bool Input::GetKeyUp(std::string_view keyName) {
    return !state().up.empty() && state().up.count(canonicalKey(keyName)) > 0;
}

void Input::keyDown(std::string_view keyName) {
    const std::string& key = canonicalKey(keyName);
    // A key already held adds no second press.
    if (state().held.insert(key).second) {
        state().down.insert(key);
        state().keyPresses.push_back(key);
    }
    updateSteering();
}

// Stricter than canonicalKey, which passes unknown names through unchanged.
bool Input::isKeyName(std::string_view keyName) {
    if (keyName.empty()) return false;
    return SDL_GetKeyFromName(std::string(keyName).c_str()) != SDLK_UNKNOWN;
}

std::string Input::keyName(std::string_view keyName) { return canonicalKey(keyName); }

std::optional<std::string> Input::keyPressedThisFrame() {
    if (state().keyPresses.empty()) return std::nullopt;
    return state().keyPresses.front();
}

void Input::keyUp(std::string_view keyName) {
    const std::string& key = canonicalKey(keyName);
    // A release counts only if the key was held, so the real release of a key already let go by a
    // focus loss gives no second key-up.
    if (state().held.erase(key)) state().up.insert(key);
    updateSteering();
}

// --- gamepads ------------------------------------------------------------------

void Input::gamepadAdded(long long id, std::string name) {
    if (findPad(id)) return;
    Gamepad pad;
    pad.id = id;
    pad.name = std::move(name);
    // The lowest free player number is taken; with both in use the pad keeps 0. A number freed by
    // unplugging goes to the next pad added, not to one already waiting with 0.
    for (int player : {1, 2})
        if (!padOf(player)) {
            pad.player = player;
            break;
        }
    state().pads.push_back(std::move(pad));
}

void Input::gamepadRemoved(long long id) {
    auto& pads = state().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Gamepad& p) { return p.id == id; });
    if (it == pads.end()) return;
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads.erase(it);
    // A pad unplugged while deflected stops steering here, since no further axis event will bring
    // it back to centre.
    updateSteering();
}

void Input::gamepadAxis(long long id, int sdlAxis, float value) {
    Gamepad* pad = findPad(id);
    if (!pad || sdlAxis < 0 || sdlAxis >= SDL_CONTROLLER_AXIS_MAX) return;
    pad->axes[sdlAxis] = std::clamp(value, -1.f, 1.f);
    // Crossing half way on the left stick also presses or releases a menu direction.
    updatePadDirections(*pad);
    updateSteering();
}

void Input::gamepadDpad(long long id, int direction, bool pressed) {
    Gamepad* pad = findPad(id);
    if (!pad || direction < 0 || direction > 3) return;
    pad->dpad[direction] = pressed;
    updatePadDirections(*pad);
    updateSteering();
}

void Input::gamepadButton(long long id, PadButton button, bool pressed) {
    Gamepad* pad = findPad(id);
    if (!pad || int(button) < 0 || button >= PadButton::Count) return;
    setPadButton(*pad, button, pressed);
}

bool Input::GetPadButton(PadButton button) {
    for (const auto& pad : state().pads)
        if (int(button) >= 0 && button < PadButton::Count && pad.buttons[int(button)]) return true;
    return false;
}

bool Input::GetPadButtonDown(PadButton button) { return state().padDown.count(int(button)) > 0; }

bool Input::GetPadButton(PadButton button, int player) {
    // Player 0 means whichever pad, as it does in bindings and in GetPadButtonDown.
    if (player == 0) return GetPadButton(button);
    const Gamepad* pad = padOf(player);
    return pad && int(button) >= 0 && button < PadButton::Count && pad->buttons[int(button)];
}

bool Input::GetPadButtonDown(PadButton button, int player) {
    for (const PadPressed& p : state().padPresses)
        if (p.button == int(button) && (player == 0 || p.player == player)) return true;
    return false;
}

std::optional<Input::PadPress> Input::padButtonPressedThisFrame() {
    // The earliest press of the frame wins; its player may be 0 when the pad has none.
    if (state().padPresses.empty()) return std::nullopt;
    const PadPressed& first = state().padPresses.front();
    return PadPress{PadButton(first.button), first.player};
}

int Input::gamepadCount() { return int(state().pads.size()); }

int Input::gamepadPlayer(long long id) {
    const Gamepad* pad = findPad(id);
    return pad ? pad->player : 0;
}

std::string Input::gamepadName(int player) {
    const Gamepad* pad = player > 0 ? padOf(player) : nullptr;
    return pad ? pad->name : "";
}

bool Input::hasGamepad(int player) { return player > 0 && padOf(player); }

void Input::rumble(int player, float strength, float seconds) {
    Gamepad* pad = player > 0 ? padOf(player) : nullptr;
    // Written as "not greater than" so that a NaN is turned away along with zero and negative
    // values.
    if (!pad || !(seconds > 0) || !(strength > 0)) return;
    ++pad->rumbles;
    if (!pad->controller) return;
    // Strength above 1 counts as 1, and 0.5 gives 32768 of 65535. The length is capped at 5
    // seconds, which keeps both conversions in range.
    auto level = Uint16(std::lround(std::min(strength, 1.f) * 0xFFFF));
    auto ms = Uint32(std::lround(std::min(seconds, 5.f) * 1000));
    // Pads without a motor say so; that is no fault of the game's.
    if (SDL_GameControllerRumble(pad->controller, level, level, ms) != 0)
        Log::Debug(std::string("input: no rumble: ") + SDL_GetError());
}

int Input::gamepadRumbles(long long id) {
    const Gamepad* pad = findPad(id);
    return pad ? pad->rumbles : 0;
}

// --- named actions -----------------------------------------------------------------

namespace {
// Looked up by the enum's value, so the names must stand in the order of PadButton. The assertion
// below checks their number, not their order.
constexpr const char* kPadButtonNames[] = {"A",    "B",    "X",    "Y",     "Back",         "Start",
                                           "Up",   "Down", "Left", "Right", "LeftShoulder", "RightShoulder"};
static_assert(std::size(kPadButtonNames) == size_t(PadButton::Count));
}  // namespace

std::string_view padButtonName(PadButton button) {
    int i = int(button);
    return i >= 0 && button < PadButton::Count ? kPadButtonNames[i] : "";
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    // The match is exact, including case, unlike key names.
    for (int i = 0; i < int(PadButton::Count); ++i)
        if (name == kPadButtonNames[i]) return PadButton(i);
    return std::nullopt;
}

void Input::setDefaultAction(std::string_view action, ActionBinding binding) {
    if (!binding.key.empty()) binding.key = canonicalKey(binding.key);
    // Written to the defaults as well as to the live bindings: the first survives a reset, the
    // second takes effect at once and replaces a binding made earlier.
    defaultActions().insert_or_assign(std::string(action), binding);
    bindAction(action, std::move(binding));
}

void Input::bindAction(std::string_view action, ActionBinding binding) {
    // Stored in canonical form because the polls compare keys exactly: "left" would otherwise miss
    // SDL's "Left".
    if (!binding.key.empty()) binding.key = canonicalKey(binding.key);
    auto it = state().actions.find(action);
    if (it == state().actions.end()) state().actions.emplace(std::string(action), std::move(binding));
    else it->second = std::move(binding);
    // Rebinding an axis's action while a key is held can start or stop steering without an input
    // event.
    updateSteering();
}

ActionBinding Input::actionBinding(std::string_view action) {
    const ActionBinding* b = findAction(action);
    return b ? *b : ActionBinding{};
}

bool Input::GetAction(std::string_view action) {
    const ActionBinding* b = findAction(action);
    if (!b) return false;
    // Unlike actionPull, this reads the merged direction buttons, so an action bound to Up also
    // answers to the left stick pushed past half way.
    return keyHeld(b->key) || (b->pad != PadButton::Count && GetPadButton(b->pad, b->player));
}

bool Input::GetActionDown(std::string_view action) {
    const ActionBinding* b = findAction(action);
    if (!b) return false;
    return (!b->key.empty() && state().down.count(b->key) > 0) ||
           (b->pad != PadButton::Count && GetPadButtonDown(b->pad, b->player));
}

// --- named axes ------------------------------------------------------------------

float Input::GetAxis(std::string_view axisName) {
    // Pulls are not added up: the largest magnitude wins and a tie keeps the earlier one. A
    // built-in 0.3 and a source at -0.7 give -0.7.
    float best = builtInAxis(axisName);
    for (const auto& s : state().sources) {
        if (s.axis != axisName || !s.value) continue;
        // Called while the list is being walked, so a source must not add or remove sources from
        // here.
        float v = s.value();
        if (std::isfinite(v) && std::fabs(v) > std::fabs(best)) best = v;
    }
    return std::clamp(best, -1.f, 1.f);
}

void Input::addAxisSource(std::string axisName, const void* owner, std::function<float()> value) {
    // The function is kept and called on later polls, so the owner has to call removeAxisSources
    // before what it captures goes away.
    state().sources.push_back({std::move(axisName), owner, std::move(value)});
}

void Input::removeAxisSources(const void* owner) {
    auto& list = state().sources;
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const AxisSource& s) { return s.owner == owner; }),
               list.end());
}

bool Input::steeringByKeysOrPad() { return state().steering; }

// --- fed by the window ------------------------------------------------------------

void internal::beginInputFrame() {
    State& s = state();
    s.down.clear();
    s.up.clear();
    s.padDown.clear();
    s.padPresses.clear();
    s.keyPresses.clear();
    // Released pointers go now, after one frame in which their release could be seen. The pointers
    // left are held and merely lose their marks; held keys and pad buttons also carry over.
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.held; });
    for (auto& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
}

void internal::setInputScreenSize(int width, int height) {
    state().screenWidth = width;
    state().screenHeight = height;
}

void internal::handleInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::pointerDown(kMouseId, flipped(float(e.button.x), float(e.button.y)));
            else
                Input::pointerUp(kMouseId, flipped(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::pointerMove(kMouseId, flipped(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN: Input::pointerDown(e.tfinger.fingerId, touchPosition(e.tfinger)); break;
        case SDL_FINGERMOTION: Input::pointerMove(e.tfinger.fingerId, touchPosition(e.tfinger)); break;
        case SDL_FINGERUP: Input::pointerUp(e.tfinger.fingerId, touchPosition(e.tfinger)); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat arriving after the focus loss below would press again a key that had just
            // been let go.
            if (e.key.repeat) break;
            std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            if (e.type == SDL_KEYDOWN) Input::keyDown(name); else Input::keyUp(name);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A copy, because keyUp erases from the set being walked.
                auto held = state().held;
                for (const auto& key : held) Input::keyUp(key);
            }
            break;
        case SDL_JOYDEVICEADDED: noteUnknownJoystick(e.jdevice.which); break;
        // SDL puts a device index in this event, but an instance id in the removal event below.
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Input::gamepadRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, comes out just under -1; gamepadAxis clamps it.
            Input::gamepadAxis(e.caxis.which, e.caxis.axis, float(e.caxis.value) / 32767.f);
            break;
        case SDL_CONTROLLERBUTTONDOWN: handleButton(e.cbutton, true); break;
        case SDL_CONTROLLERBUTTONUP: handleButton(e.cbutton, false); break;
        default: break;
    }
}

namespace {

// Gamepads report through the window's event pump once SDL's controller
// support is on; a headless run has no pump and leaves it off.
class GamepadSupport : public Subsystem {
public:
    GamepadSupport() {
        on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!on_) Log::Info(std::string("input: no gamepad support: ") + SDL_GetError());
        // Mappings need to be in place before the pads' arrival events are handled, or a pad known
        // just from these files would be taken for an unknown joystick.
        if (on_) loadControllerDatabases();
    }
    ~GamepadSupport() override { finish(); }
    void finish() override {
        // The destructor calls this again after an explicit finish; the flag makes the second call
        // do nothing.
        if (!on_) return;
        on_ = false;
        // Ids are gathered first because gamepadRemoved erases from the list. Controllers must be
        // closed before SDL's subsystem is shut down; pads fed directly have none and stay.
        std::vector<long long> opened;
        for (const auto& pad : state().pads)
            if (pad.controller) opened.push_back(pad.id);
        for (long long id : opened) Input::gamepadRemoved(id);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

private:
    bool on_ = false;
};
}  // namespace

std::unique_ptr<Subsystem> internal::gamepadSupport() { return std::make_unique<GamepadSupport>(); }

void Input::reset() {
    State& s = state();
    // Replacing the state drops the handles without closing them, so they are closed first.
    for (auto& pad : s.pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    int width = s.screenWidth, height = s.screenHeight;
    // Bindings return to the defaults, including those added by setDefaultAction, and axis sources
    // are gone until registered again. Steering falls back to false without telling the listener.
    // The screen size is carried over because positions still depend on it.
    s = State{};
    s.screenWidth = width;
    s.screenHeight = height;
}

}  // namespace flail
