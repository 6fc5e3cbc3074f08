/*
 * Turns a JSON script of timed actions into calls on Input, so that a run can be driven without a
 * hand on mouse or keyboard. InputScript::load reads the text and parse checks it as a whole: one
 * bad entry refuses the script, so the replay receives only checked actions, sorted by time.
 * InputReplay then compares that list with real time in beginFrame, first letting go of keys that
 * are due, then playing actions until one is not due yet or must wait. Pointer actions get their
 * position from screenPointOf at the moment they play, not at load, so an object may appear or
 * move in the meantime.
 */
#include "platform/input/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <queue>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/DataFile.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/UILayout.h"

namespace flail {
namespace {

using nlohmann::json;

// The type test must come first, since get<double>() throws on a string or an object.
bool finiteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

std::optional<Vector2> pairOf(const json& v) {
    if (!v.is_array() || v.size() != 2 || !finiteNumber(v[0]) || !finiteNumber(v[1])) return std::nullopt;
    return Vector2{v[0].get<float>(), v[1].get<float>()};
}

// The steps of reading one action: each returns what is wrong with its
// fields ("" when nothing) and fills them into the action.

std::string checkShape(const json& entry) {
    // Knows the fields of key and pointer actions together; readKey and readTarget later refuse
    // those that belong to the other kind. A misspelt field such as "ofset" is thus reported
    // instead of being ignored.
    if (!entry.is_object()) return "must be an object";
    static const std::set<std::string> known = {"time", "action", "at", "object", "offset", "finger", "key", "hold", "wait"};
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!known.count(it.key())) return "unknown field \"" + it.key() + "\"";
    return "";
}

// A field of seconds, when present: a number >= 0.
std::string readSeconds(const json& entry, const char* field, double& out) {
    // An absent field is no problem: `out` keeps the default from InputAction. A field that is
    // required needs its own check, as "time" has in readTimeAndKind.
    auto it = entry.find(field);
    if (it == entry.end()) return "";
    if (!finiteNumber(*it) || it->get<double>() < 0) return "\"" + std::string(field) + "\" must be a number of seconds >= 0";
    out = it->get<double>();
    return "";
}

std::string readTimeAndKind(const json& entry, InputAction& a) {
    if (!entry.contains("time")) return "\"time\" must be a number of seconds >= 0";
    if (std::string problem = readSeconds(entry, "time", a.time); !problem.empty()) return problem;
    // entry is const, and operator[] on a const json must not be given a missing key, hence
    // contains() first. A missing or non-text "action" becomes "" and ends in the same message as
    // an unknown word.
    std::string kind = entry.contains("action") && entry["action"].is_string() ? entry["action"].get<std::string>() : "";
    if (kind == "down") a.kind = InputAction::Kind::Down;
    else if (kind == "move") a.kind = InputAction::Kind::Move;
    else if (kind == "up") a.kind = InputAction::Kind::Up;
    else if (kind == "key") a.kind = InputAction::Kind::Key;
    else return "\"action\" must be one of \"down\", \"move\", \"up\", \"key\"";
    return "";
}

std::string readKey(const json& entry, InputAction& a) {
    for (const char* field : {"at", "object", "offset", "finger", "wait"})
        if (entry.contains(field)) return std::string("a key action has no \"") + field + "\"";
    if (!entry.contains("key") || !entry["key"].is_string()) return "\"key\" must be a key name";
    a.key = entry["key"].get<std::string>();
    if (SDL_GetKeyFromName(a.key.c_str()) == SDLK_UNKNOWN) return "unknown key \"" + a.key + "\"";
    return readSeconds(entry, "hold", a.hold);
}

// Where a pointer action goes: `at`, or `object` (which may `wait`).
std::string readTarget(const json& entry, InputAction& a) {
    for (const char* field : {"key", "hold"})
        if (entry.contains(field)) return "a pointer action has no \"" + std::string(field) + "\"";
    // Equal means both are given or neither is; exactly one must be. From here on an empty
    // a.object means the action has a fixed position, which the "wait" test below relies on.
    if (entry.contains("at") == entry.contains("object")) return "a pointer action needs either \"at\" or \"object\"";
    if (entry.contains("at")) {
        a.at = pairOf(entry["at"]);
        if (!a.at) return "\"at\" must be [x, y]";
    } else {
        if (!entry["object"].is_string() || entry["object"].get<std::string>().empty())
            return "\"object\" must be the path of a scene object";
        a.object = entry["object"].get<std::string>();
    }
    // A fixed position is found at once, so a wait on it could have no effect; it is refused
    // rather than ignored.
    if (entry.contains("wait") && a.object.empty()) return "only an action on an \"object\" can \"wait\"";
    return readSeconds(entry, "wait", a.wait);
}

std::string readOffsetAndFinger(const json& entry, InputAction& a) {
    if (entry.contains("offset")) {
        auto offset = pairOf(entry["offset"]);
        if (!offset) return "\"offset\" must be [dx, dy]";
        a.offset = *offset;
    }
    if (entry.contains("finger")) {
        // 2 passes, but 2.0 is refused because JSON reads it as a floating-point number. Refusing
        // negative values also keeps -1, the mouse's pointer id, out of scripts.
        if (!entry["finger"].is_number_integer() || entry["finger"].get<long long>() < 0)
            return "\"finger\" must be a whole number >= 0";
        a.finger = entry["finger"].get<long long>();
    }
    return "";
}

// One action of the file, or an error message about it.
std::optional<InputAction> actionFrom(const json& entry, int index, std::string& error) {
    InputAction a;
    a.index = index;
    // Each step runs only while `problem` is empty, so the first fault found is the one reported.
    // The kind must be read before the branches below: until then it is the default, Down, and a
    // key action would be checked as a pointer action.
    std::string problem = checkShape(entry);
    if (problem.empty()) problem = readTimeAndKind(entry, a);
    if (problem.empty() && a.kind == InputAction::Kind::Key) problem = readKey(entry, a);
    if (problem.empty() && a.kind != InputAction::Kind::Key) problem = readTarget(entry, a);
    if (problem.empty() && a.kind != InputAction::Kind::Key) problem = readOffsetAndFinger(entry, a);
    if (problem.empty()) return a;
    error = "action " + std::to_string(index) + ": " + problem;
    return std::nullopt;
}

const char* kindName(InputAction::Kind kind) {
    switch (kind) {
        case InputAction::Kind::Down: return "down";
        case InputAction::Kind::Move: return "move";
        case InputAction::Kind::Up: return "up";
        case InputAction::Kind::Key: return "key";
    }
    return "?";
}

// Plays the script at the start of every frame: after the window has cleared
// the input edges and read its events, before the interface reads pointers.
class InputReplay : public Subsystem {
public:
    explicit InputReplay(InputScript script) : script_(std::move(script)) {}

    // The 1e-9 in the time comparisons absorbs rounding in sums such as time + delay_, which could
    // otherwise put an action off by a frame.
    void beginFrame() override {
        double now = Time::unscaledTime();
        long long frame = Time::frameCount();
        // Keys let go first, so a key pressed again later gets its edge; a
        // key is held for at least one frame.
        while (!keysHeld_.empty() && keysHeld_.top().frame < frame && now + 1e-9 >= keysHeld_.top().until) {
            Input::keyUp(keysHeld_.top().key);
            keysHeld_.pop();
        }
        // The list is sorted, so the first action not yet due ends the loop. Several can play in
        // one frame: with frames at 1.0 and 1.1, actions at 1.02 and 1.07 both play at 1.1.
        while (next_ < script_.actions.size() && script_.actions[next_].time + delay_ <= now + 1e-9) {
            // While an action is Waiting, next_ stays on it: it is tried again next frame, and
            // later actions queue behind it, even those already due. Held keys are still let go,
            // as that loop runs first.
            Played played = play(script_.actions[next_], now, frame);
            if (played != Played::Done) return;  // a failure has ended the script
            ++next_;
        }
    }

private:
    struct HeldKey {
        std::string key;
        double until;
        long long frame;
        size_t order;  // keys due together are let go in the order they were pressed
        // std::priority_queue keeps the largest on top, so with std::greater this puts the
        // earliest release there: of 2.0 and 1.5, 1.5 comes first.
        bool operator>(const HeldKey& o) const { return until != o.until ? until > o.until : order > o.order; }
    };

    enum class Played { Done, Waiting, Failed };

    Played play(const InputAction& a, double now, long long frame) {
        if (a.kind == InputAction::Kind::Key) {
            Input::keyDown(a.key);
            // The hold counts from the frame that played the press, not from a.time, so a late
            // frame does not shorten it: due at 1.0 with hold 0.2 but played at 1.05, the key is
            // let go in the first frame at or after 1.25.
            keysHeld_.push({a.key, now + a.hold, frame, next_});
            return Played::Done;
        }
        std::string error;
        auto point = screenPointOf(a, error);
        // The deadline includes earlier waits: with time 10, delay_ 2 and wait 5, it tries until
        // 17. With no wait the deadline has already come when the action is due, so a missing
        // object fails in that same frame.
        if (!point && now < a.time + delay_ + a.wait - 1e-9) return Played::Waiting;
        // Set, not added, because now - a.time already contains the earlier delay. With time 10
        // and delay_ 2 the action is due at 12; if its object shows at 15, delay_ becomes 5 and an
        // action at 11 plays at 16. Actions without a wait never shift the script, however late
        // their frame.
        if (point && a.wait > 0 && now > a.time + delay_ + 1e-9) delay_ = now - a.time;
        if (!point) {
            std::fprintf(stderr, "flail: input script %s: action %d (%s at %g s): %s\n", script_.path.c_str(),
                         a.index, kindName(a.kind), a.time, error.c_str());
            Engine::current().quit(1);
            // Moves past the last action, so nothing more is played if further frames run before
            // the engine stops; keys still held are let go as usual.
            next_ = script_.actions.size();
            return Played::Failed;
        }
        switch (a.kind) {
            case InputAction::Kind::Down: Input::pointerDown(a.finger, *point); break;
            case InputAction::Kind::Move: Input::pointerMove(a.finger, *point); break;
            case InputAction::Kind::Up: Input::pointerUp(a.finger, *point); break;
            // Keys have returned above; the case only keeps the switch complete.
            case InputAction::Kind::Key: break;
        }
        return Played::Done;
    }

    InputScript script_;
    size_t next_ = 0;
    double delay_ = 0;  // real seconds the script has waited for objects so far
    // By release time, so that each frame looks only at the keys it lets go.
    std::priority_queue<HeldKey, std::vector<HeldKey>, std::greater<>> keysHeld_;
};

}  // namespace

// The replay holds its own copy, so `script` need not outlive this call.
std::unique_ptr<Subsystem> inputReplay(const InputScript& script) { return std::make_unique<InputReplay>(script); }

std::optional<InputScript> InputScript::parse(const std::string& path, const std::string& text, std::string& error) {
    std::string parseError;
    json doc = parseData(text, parseError);
    if (doc.is_discarded()) {
        error = "input script " + path + (parseError == "malformed JSON" ? " is not valid JSON" : ": " + parseError);
        return std::nullopt;
    }
    // Points into `doc` instead of copying the list, so `doc` must stay alive and unchanged until
    // the loop below is done.
    const json* list = &doc;
    if (doc.is_object()) {
        if (doc.size() != 1 || !doc.contains("actions")) {
            error = "input script " + path + ": an object must hold only \"actions\"";
            return std::nullopt;
        }
        list = &doc["actions"];
    }
    if (!list->is_array()) {
        error = "input script " + path + ": expected a list of actions";
        return std::nullopt;
    }
    if (list->size() > kMaxActions) {
        error = "input script " + path + ": more than " + std::to_string(kMaxActions) + " actions";
        return std::nullopt;
    }
    InputScript script;
    script.path = path;
    int index = 0;
    for (const json& entry : *list) {
        std::string why;
        // The index is given in file order, before the sort, so messages during replay still name
        // the position the author of the script sees.
        auto action = actionFrom(entry, ++index, why);
        if (!action) {
            error = "input script " + path + ": " + why;
            return std::nullopt;
        }
        script.actions.push_back(*action);
    }
    // The replay stops at the first action not yet due, so it depends on this order. The sort must
    // be stable: a "down" and an "up" with the same time would otherwise be free to swap.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const InputAction& a, const InputAction& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::string text;
    switch (readDataFile(path, kMaxBytes, text)) {
        case FileRead::Ok: return parse(path, text, error);
        case FileRead::TooBig:
            // Shifting by 20 turns bytes into MB: 4194304 >> 20 is 4.
            error = "the input script " + path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
            return std::nullopt;
        case FileRead::Missing:
        case FileRead::NotAFile: error = "cannot read the input script " + path + " (not a file)"; return std::nullopt;
        case FileRead::Failed: break;
    }
    error = "cannot read the input script " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

// Fails for want of a camera as well as of an object, and a waiting action keeps trying in both
// cases. With `at` it cannot fail and needs no engine.
std::optional<Vector2> screenPointOf(const InputAction& action, std::string& error) {
    if (action.at) return *action.at + action.offset;
    GameObject* object = Engine::exists() ? Engine::current().scene().Find(action.object) : nullptr;
    if (!object) {
        error = "no active scene object \"" + action.object + "\"";
        return std::nullopt;
    }
    // An interface object is placed by its rectangle on screen, so it needs no camera; the camera
    // is looked up only for other objects.
    if (auto* rect = object->GetComponent<RectTransform>()) return rect->screenRect().center() + action.offset;
    Camera* camera = Camera::main();
    if (!camera) {
        error = "no camera sees the scene object \"" + action.object + "\"";
        return std::nullopt;
    }
    Vector3 p = camera->WorldToScreenPoint(object->transform().position());
    return Vector2{p.x, p.y} + action.offset;
}

}  // namespace flail
