/*
 * Reads configured calls from scene data and carries them out as messages to their target objects.
 * Mistakes in a call's form stop the load with a LoadError, while a vanished target or an
 * unhandled operation only logs a warning when the event fires.
 */
#include "platform/ui/UIEvents.h"

#include "platform/core/Log.h"

namespace flail {

void PersistentCall::invoke() const {
    GameObject* o = target;
    if (!o) {
        Log::Warning("an interface event calls \"" + operation + "\" on an object that is gone");
        return;
    }
    // A null argument selects the form without one, which is why read() refuses an explicit null.
    bool handled = argument.is_null() ? o->SendMessage(operation) : o->SendMessage(operation, argument);
    if (!handled) Log::Warning("no operation \"" + operation + "\" on " + o->name);
}

void FieldCodec<PersistentCall>::read(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx) {
    // The short form, a bare operation name, keeps this default and so calls the widget's own
    // object.
    nlohmann::json target = ".";
    if (j.is_string()) {
        out.operation = j.get<std::string>();
    } else if (j.is_object() && j.contains("operation") && j["operation"].is_string()) {
        out.operation = j["operation"].get<std::string>();
        if (j.contains("target")) target = j["target"];
        if (j.contains("argument")) {
            out.argument = j["argument"];
            // JSON null counts as primitive, so it needs its own test; arrays and objects fail the
            // first one.
            if (!out.argument.is_primitive() || out.argument.is_null())
                throw LoadError("an argument is true/false, a number or a string");
        }
        // A misspelt key such as "args" fails the load instead of being silently dropped.
        for (auto& [key, value] : j.items())
            if (key != "target" && key != "operation" && key != "argument")
                throw LoadError("unknown key \"" + key + "\" in a call");
    } else {
        throw LoadError("expected {\"target\": path, \"operation\": name} or an operation name, got " +
                        describeJsonKind(j));
    }
    FieldCodec<Ref<GameObject>>::read(target, out.target, ctx);
}

}  // namespace flail
