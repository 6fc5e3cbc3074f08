/*
 * Parses template files into JSON trees that are shared by path. A load tries the cache first,
 * then resolves the path, reads a bounded amount of text, parses it and checks that it is an
 * object; only a tree that passes all of this is cached. A failure is not remembered, so the next
 * load of that path tries the disk again.
 */
#include "platform/data/Template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/data/DataFile.h"
#include "platform/data/Project.h"

namespace flail {
namespace {
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> g_cache;
}

Template Template::load(std::string_view path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return Template{};
    };
    if (auto it = g_cache.find(path); it != g_cache.end()) {
        Template t;
        t.path_ = std::string(path);
        t.data_ = it->second;
        return t;
    }
    auto file = Assets::resolve("templates", path, ".json");
    if (!file) return fail("template path \"" + std::string(path) + "\" is not inside the data folder");
    const std::string name = "templates/" + std::string(path) + ".json: ";
    std::string text, parseError;
    FileRead read = readDataFile(*file, kMaxDataFileBytes, text);
    if (read == FileRead::Missing) return fail(name + "missing template");
    if (read != FileRead::Ok) return fail(name + describe(read));
    nlohmann::json j = parseData(text, parseError);
    if (j.is_discarded()) return fail(name + parseError);
    if (!j.is_object()) return fail(name + "expected one object entry");
    auto data = std::make_shared<const nlohmann::json>(std::move(j));
    g_cache.emplace(std::string(path), data);
    Template t;
    t.path_ = std::string(path);
    t.data_ = std::move(data);
    return t;
}

// Templates already handed out co-own their tree and keep it; only later loads read the file
// again.
void Template::clearCache() { g_cache.clear(); }

}  // namespace flail
