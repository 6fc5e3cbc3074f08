#pragma once
// Component types register themselves once: a name, the configurable fields
// (so scene data can fill them and an unknown field is caught) and the
// operations that can be called by name (messages, Invoke, button handlers).
//
//   FLAIL_COMPONENT(Health) {
//       type.field("health", &Health::health);
//       type.operation("death", &Health::death);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/FieldCodec.h"

namespace flail {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> readValue;
    NumberRange range;  // for every number in the field's value

    void read(Component& target, const nlohmann::json& value, LoadContext& ctx) const;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = kAllHooks;     // the hooks the type overrides (HookBits)
    std::vector<FieldInfo> fields;  // in declaration order
    std::unordered_map<std::string, std::function<void(Component&)>> operations;
    std::unordered_map<std::string, std::function<Task(Component&)>> sequences;
    // Operations taking one argument (bool, whole number, number or string),
    // given as a JSON value; a value of the wrong kind throws LoadError.
    std::unordered_map<std::string, std::function<void(Component&, const nlohmann::json&)>> operationsWithArgument;
    // Checked once the whole load is built, with the name of the scene it
    // goes into: a non-empty reason refuses the load (a configuration that
    // holds only in some scenes).
    std::function<std::string(const Component&, std::string_view sceneName)> check;

    const FieldInfo* field(std::string_view fieldName) const;
    bool hasOperation(std::string_view op) const;
    bool hasOperationWithArgument(std::string_view op) const;
    // Calls an operation or starts a sequence of that name; false if neither.
    bool call(Component& target, std::string_view op) const;
    bool call(Component& target, std::string_view op, const nlohmann::json& argument) const;

    static const TypeInfo* find(std::string_view typeName);
    static const TypeInfo* of(std::type_index type);
    static std::vector<const TypeInfo*> all();
    static TypeInfo& add(std::string name, std::type_index type);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    TypeBuilder& field(const char* fieldName, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({fieldName, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
                                }, NumberRange{}});
        return *this;
    }
    // Narrow the range of the numbers of the field registered last.
    TypeBuilder& min(double value) { return limit([&](NumberRange& r) { r.min = value; r.minExcluded = false; }); }
    TypeBuilder& above(double value) { return limit([&](NumberRange& r) { r.min = value; r.minExcluded = true; }); }
    TypeBuilder& max(double value) { return limit([&](NumberRange& r) { r.max = value; }); }
    // The list registered last must hold at least `count` entries.
    TypeBuilder& atLeast(size_t count) {
        auto read = std::move(info_.fields.back().readValue);
        info_.fields.back().readValue = [read, count](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            if (j.is_array() && j.size() < count)
                throw LoadError("needs at least " + std::to_string(count) + " entries, got " + std::to_string(j.size()));
            read(c, j, ctx);
        };
        return *this;
    }

    // A check of the built component, in the scene it goes into (see TypeInfo::check).
    TypeBuilder& check(std::string (*fn)(const T&, std::string_view sceneName)) {
        info_.check = [fn](const Component& c, std::string_view sceneName) {
            return fn(static_cast<const T&>(c), sceneName);
        };
        return *this;
    }

    template <class C>
    TypeBuilder& operation(const char* opName, void (C::*fn)()) {
        info_.operations[opName] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class C, class A>
    TypeBuilder& operation(const char* opName, void (C::*fn)(A)) {
        using Value = std::decay_t<A>;
        info_.operationsWithArgument[opName] = [fn](Component& c, const nlohmann::json& argument) {
            Value value{};
            LoadContext unused;
            FieldCodec<Value>::read(argument, value, unused);
            (static_cast<T&>(c).*fn)(value);
        };
        return *this;
    }
    template <class C>
    TypeBuilder& operation(const char* opName, Task (C::*fn)()) {
        info_.sequences[opName] = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    template <class F>
    TypeBuilder& limit(F change) {
        change(info_.fields.back().range);
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* typeName, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& info = TypeInfo::add(typeName, typeid(T));
        info.hooks = hooksOf<T>();
        if constexpr (std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder(info);
        describe(builder);
    }
};

#define FLAIL_COMPONENT(T)                                                          \
    static void flailDescribe_##T(::flail::TypeBuilder<T>& type);                 \
    static const ::flail::TypeRegistrar<T> flailRegistrar_##T(#T, &flailDescribe_##T); \
    static void flailDescribe_##T([[maybe_unused]] ::flail::TypeBuilder<T>& type)

}  // namespace flail
