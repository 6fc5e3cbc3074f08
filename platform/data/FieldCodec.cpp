/*
 * Turns parsed JSON values into range-checked numbers, number lists and colours, and resolves
 * object references once the objects they name exist. The read functions throw LoadError with a
 * bare reason, and the caller adds where it happened. References take a second route: defer stores
 * the work with a copy of the current context, forget cancels it by target address, and
 * runDeferred later restores that context and runs what is left, which may call resolve to walk a
 * path.
 */
#include "platform/data/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flail {

std::string describeJsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

namespace {
// Thrown by resolve and swallowed by runDeferred, so a root missing during a data-only check skips
// one reference while any other LoadError still ends the run.
struct RootElsewhere : LoadError {
    using LoadError::LoadError;
};

std::string formatNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

std::string NumberRange::describe() const {
    // With the default upper limit only the lower bound is worth telling: min 0 excluded gives
    // "above 0", while 1 to 100 gives "from 1 to 100".
    if (minExcluded && max >= kLimit) return "above " + formatNumber(min);
    return (minExcluded ? "above " : "from ") + formatNumber(min) + " to " + formatNumber(max);
}

double readNumber(const nlohmann::json& j, const NumberRange& range) {
    if (!j.is_number()) throw LoadError("expected a number, got " + describeJsonKind(j));
    double v = j.get<double>();
    // The range is tested on the double, before a caller narrows it to float or an integer type,
    // so an oversized value is refused rather than converted.
    if (!std::isfinite(v) || !range.contains(v))
        throw LoadError("expected a number " + range.describe() + ", got " + j.dump());
    return v;
}

std::vector<float> readNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount, const NumberRange& range) {
    auto expected = [&] {
        return "expected a list of " + std::to_string(minCount) +
               (maxCount > minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers";
    };
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) throw LoadError(expected());
    std::vector<float> out;
    out.reserve(j.size());
    for (const auto& v : j) {
        if (!v.is_number()) throw LoadError(expected());
        out.push_back(static_cast<float>(readNumber(v, range)));
    }
    return out;
}

Color readColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // "#ff8000" reads as 0xff8000; shifting in ff for alpha gives 0xff8000ff, so both
                // lengths unpack alike, here into 1, 0.502, 0 and 1.
                if (s.size() == 7) v = (v << 8) | 0xff;
                return {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
                        (v & 0xff) / 255.f};
            }
        }
        throw LoadError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    auto v = readNumbers(j, 3, 4);
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.f};
}

void LoadContext::defer(const void* target, std::function<void(LoadContext&)> work) {
    // The size before the push is the index the new entry is about to get, so this line must come
    // first.
    byTarget_.emplace(target, deferred_.size());
    deferred_.push_back({file, objectPath, fieldName, self, instanceRoot, std::move(work)});
}

void LoadContext::forget(const void* begin, const void* end) {
    auto from = byTarget_.lower_bound(begin);
    auto to = byTarget_.lower_bound(end);
    // Emptied, not erased: byTarget_ holds indexes into deferred_, and removing an entry would
    // shift the ones after it.
    for (auto it = from; it != to; ++it) deferred_[it->second].work = nullptr;
    byTarget_.erase(from, to);
}

void LoadContext::runDeferred() {
    auto pending = std::move(deferred_);
    deferred_.clear();
    byTarget_.clear();
    for (auto& d : pending) {
        if (!d.work) continue;  // replaced by a later value
        file = d.file;
        objectPath = d.objectPath;
        fieldName = d.fieldName;
        self = d.self;
        instanceRoot = d.instanceRoot;
        try {
            d.work(*this);  // a LoadError propagates with this context set
        } catch (const RootElsewhere&) {
        }
    }
}

GameObject* LoadContext::resolve(std::string_view path) const {
    auto nothing = [&] { return LoadError("\"" + std::string(path) + "\" names no object"); };
    GameObject* current = self;
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
        size_t slash = rest.find('/');
        // "/Root/Child/Sub" asks findRoot for "Root" and leaves "Child/Sub" for the walk; without
        // a slash, substr(0, npos) takes the whole name.
        current = findRoot ? findRoot(rest.substr(0, slash)) : nullptr;
        if (!current && rootsMayBeElsewhere) throw RootElsewhere("");
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    } else if (rest == "~" || rest.starts_with("~/")) {
        current = instanceRoot;
        rest = rest.size() > 2 ? rest.substr(2) : std::string_view{};
    }
    while (current && !rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part == "." || part.empty()) continue;
        if (part == "..") {
            Transform* p = current->transform().parent();
            // Going above a root gives null, which ends the loop and is reported as naming no
            // object.
            current = p ? &p->gameObject() : nullptr;
            continue;
        }
        Transform* child = current->transform().Find(part);
        current = child ? &child->gameObject() : nullptr;
    }
    if (!current) throw nothing();
    return current;
}

}  // namespace flail
