/*
 * Ties each control to a key and a pad button through one table, kControls, which supplies the
 * ids, actions and defaults. The live bindings are held by the input layer, not here: bind writes
 * them, binding reads them back, and store copies them to the settings. load moves stored values
 * into the input layer, while setKey and setPad go through assign, which also settles conflicts
 * and saves.
 */
#include "state/Controls.h"

#include <array>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"

namespace flail {
namespace {

using P = PadButton;
// Rows must stay in the order of the Control enum, because info indexes the table by the enum's
// value; a row out of place would give one control another's action and keys. A new control needs
// its enum entry and its row at the same position.
constexpr std::array<ControlInfo, size_t(Control::Count)> kControls = {{
    {"P1_UP", "STEER UP", "Vertical+", 1, "W", P::Up},
    {"P1_DOWN", "STEER DOWN", "Vertical-", 1, "S", P::Down},
    {"P1_LEFT", "STEER LEFT", "Horizontal-", 1, "A", P::Left},
    {"P1_RIGHT", "STEER RIGHT", "Horizontal+", 1, "D", P::Right},
    {"P2_UP", "STEER UP", "Vertical2+", 2, "Up", P::Up},
    {"P2_DOWN", "STEER DOWN", "Vertical2-", 2, "Down", P::Down},
    {"P2_LEFT", "STEER LEFT", "Horizontal2-", 2, "Left", P::Left},
    {"P2_RIGHT", "STEER RIGHT", "Horizontal2+", 2, "Right", P::Right},
    // Escape backs out of a panel, or pauses with none on top; Backspace
    // and B only back out.
    {"PAUSE", "PAUSE", "Pause", 0, "Escape", P::Start},
    {"BACK", "BACK", "Back", 0, "Backspace", P::B},
    {"CONFIRM", "CONFIRM", "Confirm", 0, "Return", P::A},
    {"BOOSTER_HEALTH", "HEALTH BOOSTER", "BoosterHealth", 1, "1", P::Y},
    {"BOOSTER_STRENGTH", "STRENGTH BOOSTER", "BoosterStrength", 1, "2", P::X},
    {"BOOSTER_KILL", "KILL-ALL BOOSTER", "BoosterKill", 1, "3", P::RightShoulder},
}};

ActionBinding defaultOf(Control c) {
    const ControlInfo& i = Controls::info(c);
    return {Input::keyName(i.key), i.pad, i.player};
}

void bind(Control c, ActionBinding b) { Input::bindAction(Controls::info(c).action, std::move(b)); }

// A fresh input layer knows the defaults, whatever reset it last.
[[maybe_unused]] const bool kDefaultsGiven = [] {
    // Runs during static initialization, without any call, and does not read the store; stored
    // choices arrive only with load.
    for (size_t n = 0; n < kControls.size(); ++n) Input::setDefaultAction(kControls[n].action, defaultOf(Control(n)));
    return true;
}();

// The menus' actions are shared by both players, so they clash with either.
bool clash(Control a, Control b) {
    // P1_UP and P2_UP can therefore share the D-pad's up button, while PAUSE, with player 0,
    // clashes with both players' actions.
    int pa = Controls::info(a).player, pb = Controls::info(b).player;
    return a != b && (pa == pb || pa == 0 || pb == 0);
}

void store(Control c) {
    const ControlInfo& i = Controls::info(c);
    // Reads the binding back from the input layer, so bind has to come first. Nothing is saved
    // here; the callers save once after their last store.
    ActionBinding b = Controls::binding(c);
    PlayerPrefs::SetString(Keys::controlKey(i.id), b.key);
    PlayerPrefs::SetString(Keys::controlPad(i.id), std::string(padButtonName(b.pad)));
}

// The stored entry, or nullopt when absent; a damaged one is named and read as absent.
std::optional<std::string> storedKey(const ControlInfo& i) {
    std::string k = Keys::controlKey(i.id);
    if (!PlayerPrefs::HasKey(k)) return std::nullopt;
    std::string value = PlayerPrefs::GetString(k);
    // Checked before use, because the settings could hold text that names no key.
    if (Input::isKeyName(value)) return Input::keyName(value);
    Log::Warning("controls: " + k + " holds no key (\"" + value + "\"): " + i.id + " keeps its default " + i.key);
    return std::nullopt;
}

std::optional<PadButton> storedPad(const ControlInfo& i) {
    std::string k = Keys::controlPad(i.id);
    if (!PlayerPrefs::HasKey(k)) return std::nullopt;
    std::string value = PlayerPrefs::GetString(k);
    if (auto button = padButtonNamed(value); button) return button;
    Log::Warning("controls: " + k + " holds no pad button (\"" + value + "\"): " + i.id + " keeps its default " +
                 std::string(padButtonName(i.pad)));
    return std::nullopt;
}

}  // namespace

const ControlInfo& Controls::info(Control control) { return kControls[size_t(control)]; }

ActionBinding Controls::binding(Control control) { return Input::actionBinding(info(control).action); }

bool Controls::pressed(Control control) { return Input::GetActionDown(info(control).action); }
bool Controls::held(Control control) { return Input::GetAction(info(control).action); }

void Controls::load() {
    for (size_t n = 0; n < kControls.size(); ++n) {
        auto c = Control(n);
        // Starting from the default lets key and pad fall back separately: a damaged key entry
        // still leaves a valid stored pad button in force. Bindings go in as stored, without the
        // exchange that assign makes.
        ActionBinding b = defaultOf(c);
        if (auto key = storedKey(info(c))) b.key = *key;
        if (auto pad = storedPad(info(c))) b.pad = *pad;
        bind(c, b);
    }
}

namespace {
// Gives `control` the value; another action that clashes with it and had the
// value takes `control`'s old one.
template <class Field>
std::optional<Control> assign(Control control, Field ActionBinding::*field, const Field& value) {
    ActionBinding mine = Controls::binding(control);
    std::optional<Control> swapped;
    for (size_t n = 0; n < kControls.size() && !swapped; ++n) {
        ActionBinding theirs = Controls::binding(Control(n));
        // Skips actions that cannot clash or do not hold the value, and makes no exchange when the
        // control already has it. Example: giving P1_LEFT the key D, held by P1_RIGHT, moves A to
        // P1_RIGHT and returns P1_RIGHT.
        if (!clash(control, Control(n)) || theirs.*field != value || mine.*field == value) continue;
        theirs.*field = mine.*field;
        bind(Control(n), theirs);
        store(Control(n));
        swapped = Control(n);
    }
    // mine was copied before the search, so the other action could receive the old value; only now
    // is it overwritten.
    mine.*field = value;
    bind(control, mine);
    store(control);
    PlayerPrefs::Save();
    return swapped;
}
}  // namespace

std::optional<Control> Controls::setKey(Control control, const std::string& key) {
    // A refused key also returns nullopt, so the result alone does not tell a refusal from a
    // change without an exchange.
    if (!Input::isKeyName(key)) return std::nullopt;
    return assign(control, &ActionBinding::key, Input::keyName(key));
}

std::optional<Control> Controls::setPad(Control control, PadButton button) {
    // Count marks the end of the enum and is no button, so it is refused before anything changes.
    if (button == PadButton::Count) return std::nullopt;
    return assign(control, &ActionBinding::pad, button);
}

void Controls::resetToDefaults() {
    // Has to run before the loop, since store writes whatever the input layer holds at that
    // moment.
    reset();
    for (size_t n = 0; n < kControls.size(); ++n) store(Control(n));
    PlayerPrefs::Save();
}

void Controls::reset() {
    for (size_t n = 0; n < kControls.size(); ++n) bind(Control(n), defaultOf(Control(n)));
}

std::string Controls::padLabel(PadButton button) {
    switch (button) {
        case P::Up: return "D-PAD UP";
        case P::Down: return "D-PAD DOWN";
        case P::Left: return "D-PAD LEFT";
        case P::Right: return "D-PAD RIGHT";
        case P::LeftShoulder: return "LB";
        case P::RightShoulder: return "RB";
        case P::Back: return "BACK";
        case P::Start: return "START";
        case P::Count: return "-";
        default: return std::string(padButtonName(button));
    }
}

std::string Controls::keyLabel(const std::string& key) {
    if (key.empty()) return "-";
    std::string label = key;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& ch : label) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return label;
}

}  // namespace flail
