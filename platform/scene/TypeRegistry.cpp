/*
 * Keeps one TypeInfo per registered component type and finds it by name or by C++ type. The
 * name-ordered map owns the entries, while the hashed map and the type map only point into it.
 * Registration fills all three through add(); afterwards the entries serve to read fields from
 * scene data and to run operations by name.
 */
#include "platform/scene/TypeRegistry.h"

#include <map>

#include "platform/core/Log.h"

namespace flail {
namespace {
// Function-local statics: registrars run from static initialisers in any order.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& byName() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
// Scene loads look types up by name tens of thousands of times at start-up.
std::unordered_map<std::string_view, TypeInfo*>& byNameHashed() {
    static std::unordered_map<std::string_view, TypeInfo*> types;
    return types;
}
std::map<std::type_index, TypeInfo*>& byType() {
    static std::map<std::type_index, TypeInfo*> types;
    return types;
}
}  // namespace

// The pointer leads into the fields vector, so registering another field may invalidate it.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

void FieldInfo::read(Component& target, const nlohmann::json& value, LoadContext& ctx) const {
    // Clears the range even when readValue throws, so one field's limits never leak into the next
    // value read with the same context.
    struct Restore {
        LoadContext& ctx;
        ~Restore() { ctx.range = {}; }
    } restore{ctx};
    ctx.range = range;
    readValue(target, value, ctx);
}

bool TypeInfo::hasOperation(std::string_view op) const {
    std::string key(op);
    return operations.count(key) || sequences.count(key);
}

bool TypeInfo::hasOperationWithArgument(std::string_view op) const {
    return operationsWithArgument.count(std::string(op)) > 0;
}

// Looks only among the operations that take an argument; one of the same name without an argument
// is not tried.
bool TypeInfo::call(Component& target, std::string_view op, const nlohmann::json& argument) const {
    auto it = operationsWithArgument.find(std::string(op));
    if (it == operationsWithArgument.end()) return false;
    it->second(target, argument);
    return true;
}

// A plain operation wins over a sequence of the same name. A sequence is started as a coroutine on
// the target, so true means it was started, not that it has finished.
bool TypeInfo::call(Component& target, std::string_view op) const {
    std::string key(op);
    if (auto it = operations.find(key); it != operations.end()) {
        it->second(target);
        return true;
    }
    if (auto it = sequences.find(key); it != sequences.end()) {
        target.StartCoroutine(it->second(target));
        return true;
    }
    return false;
}

const TypeInfo* TypeInfo::find(std::string_view typeName) {
    auto it = byNameHashed().find(typeName);
    return it == byNameHashed().end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::of(std::type_index type) {
    auto it = byType().find(type);
    return it == byType().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName()) out.push_back(info.get());
    return out;
}

// A repeated name logs an error and gets the entry already there, which the new type then maps to
// as well.
TypeInfo& TypeInfo::add(std::string name, std::type_index type) {
    auto& slot = byName()[name];
    if (slot) {
        Log::Error("component type \"" + name + "\" registered twice");
    } else {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
        // The key is a view, so it must point at slot->name and not at the parameter, which dies
        // on return. For the same reason a registered name must not be changed.
        byNameHashed()[slot->name] = slot.get();  // the name lives as long as its type
    }
    byType()[type] = slot.get();
    return *slot;
}

}  // namespace flail
