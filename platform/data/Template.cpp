#include "platform/data/Template.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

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
    std::ifstream in(*file);
    if (!in) return fail("templates/" + std::string(path) + ".json: missing template");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return fail("templates/" + std::string(path) + ".json: malformed JSON");
    if (!j.is_object()) return fail("templates/" + std::string(path) + ".json: expected one object entry");
    auto data = std::make_shared<const nlohmann::json>(std::move(j));
    g_cache.emplace(std::string(path), data);
    Template t;
    t.path_ = std::string(path);
    t.data_ = std::move(data);
    return t;
}

void Template::clearCache() { g_cache.clear(); }

}  // namespace flail
