#pragma once
// How scene data fills a component's configured fields. Each field kind has a
// FieldCodec; a value of the wrong kind throws LoadError with a short reason,
// which the loader turns into one message naming file, object and field.
// References to objects and components are written as paths:
//   "."            the object the component sits on
//   "Child/Sub"    a descendant of it        "../Sibling"  via the parent
//   "~"  "~/Head"  the root of the template instance (or of the scene entry)
//   "/Root/Child"  from a root object of the scene
// and are resolved once every object of the load exists.
//
// Every number must be finite and within its field's range: by default
// -1e6..1e6 (whole numbers also within their type), narrowed where the field
// is registered, e.g. type.field("mass", &Rigidbody2D::mass).above(0).
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"
#include "platform/data/Template.h"

namespace flail {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The values a number read from data may take.
struct NumberRange {
    static constexpr double kLimit = 1e6;
    double min = -kLimit;
    double max = kLimit;
    bool minExcluded = false;  // "above min" rather than "from min"

    bool contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    std::string describe() const;
};

class LoadContext {
public:
    std::string file;
    std::string objectPath;   // for messages
    std::string fieldName;    // for messages
    GameObject* self = nullptr;
    GameObject* instanceRoot = nullptr;
    std::function<GameObject*(std::string_view rootName)> findRoot;
    NumberRange range;        // of the field being read
    // A check of data on its own: a root named by "/Root..." may be an object
    // kept from another scene, so a missing one skips that reference.
    bool rootsMayBeElsewhere = false;

    // Queues work (reference resolution) that writes to `target`, until every
    // object of the load exists.
    void defer(const void* target, std::function<void(LoadContext&)> work);
    // Drops queued work writing into [begin, end): a value read again (an
    // instance overriding its template) replaces what was queued for the old one.
    void forget(const void* begin, const void* end);
    // Runs the queued work; the first failure throws LoadError naming the field.
    void runDeferred();
    // Resolves a path (see above) from `self`; throws LoadError when it names nothing.
    GameObject* resolve(std::string_view path) const;

private:
    struct Deferred {
        std::string file, objectPath, fieldName;
        GameObject* self;
        GameObject* instanceRoot;
        std::function<void(LoadContext&)> work;  // empty once forgotten
    };
    std::vector<Deferred> deferred_;
    std::multimap<const void*, size_t, std::less<>> byTarget_;  // target -> index in deferred_
};

std::string describeJsonKind(const nlohmann::json& j);
// A finite number within `range`; throws LoadError otherwise.
double readNumber(const nlohmann::json& j, const NumberRange& range);

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field type cannot be configured

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& out, LoadContext&) {
        if (!j.is_boolean()) throw LoadError("expected true or false, got " + describeJsonKind(j));
        out = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (!j.is_number_integer()) throw LoadError("expected a whole number, got " + describeJsonKind(j));
        NumberRange range = ctx.range;
        range.min = std::max(range.min, double(std::numeric_limits<T>::lowest()));
        range.max = std::min(range.max, double(std::numeric_limits<T>::max()));
        out = static_cast<T>(readNumber(j, range));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        out = static_cast<T>(readNumber(j, ctx.range));
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) throw LoadError("expected a string, got " + describeJsonKind(j));
        out = j.get<std::string>();
    }
};

std::vector<float> readNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount,
                               const NumberRange& range = {});

template <>
struct FieldCodec<Vector2> {
    static void read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
        auto v = readNumbers(j, 2, 2, ctx.range);
        out = {v[0], v[1]};
    }
};
template <>
struct FieldCodec<Vector3> {
    static void read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
        auto v = readNumbers(j, 2, 3, ctx.range);
        out = {v[0], v[1], v.size() > 2 ? v[2] : 0.f};
    }
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color readColor(const nlohmann::json& j);
template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& out, LoadContext&) { out = readColor(j); }
};
template <>
struct FieldCodec<Color32> {
    static void read(const nlohmann::json& j, Color32& out, LoadContext&) {
        auto v = readNumbers(j, 3, 4, NumberRange{0, 255});
        out = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v.size() > 3 ? v[3] : 255)};
    }
};

// Enumerations read from their number, or from their name where EnumNames
// lists the names in value order.
template <class E>
struct EnumNames {
    static std::vector<std::string_view> names() { return {}; }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const nlohmann::json& j, E& out, LoadContext&) {
        auto names = EnumNames<E>::names();
        if (j.is_number_integer()) {
            // Only the listed values when the names are known: anything else is no value of E.
            NumberRange range{names.empty() ? -NumberRange::kLimit : 0,
                              names.empty() ? NumberRange::kLimit : double(names.size() - 1)};
            out = static_cast<E>(static_cast<int>(readNumber(j, range)));
            return;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) { out = static_cast<E>(i); return; }
            throw LoadError("unknown value \"" + j.get<std::string>() + "\"");
        }
        throw LoadError("expected a name or a number, got " + describeJsonKind(j));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) throw LoadError("expected a list, got " + describeJsonKind(j));
        // Pending reference writes into the old elements would land in freed memory.
        if (!out.empty()) ctx.forget(out.data(), out.data() + out.size());
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], ctx);
    }
};

// References: a path string, or null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        ctx.forget(&out, &out + 1);
        out = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) throw LoadError("expected a path or null, got " + describeJsonKind(j));
        std::string path = j.get<std::string>();
        ctx.defer(&out, [&out, path](LoadContext& c) {
            GameObject* target = c.resolve(path);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = &target->transform();
            } else {
                T* component = target->GetComponent<T>();
                if (!component) throw LoadError("\"" + path + "\" has no component of the field's type");
                out = component;
            }
        });
    }
};

template <>
struct FieldCodec<Template> {
    static void read(const nlohmann::json& j, Template& out, LoadContext&) {
        out = Template{};
        if (j.is_null()) return;
        if (!j.is_string()) throw LoadError("expected a template path or null, got " + describeJsonKind(j));
        std::string error;
        out = Template::load(j.get<std::string>(), &error);
        if (!out) throw LoadError(error);
    }
};

}  // namespace flail
