#pragma once
// A template: an object tree described in a JSON file under assets/templates/,
// from which instances are created (configured references and resource
// templates loaded by path, e.g. "Fixleg/BoxCollider").
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace flail {

class Template {
public:
    Template() = default;
    const std::string& path() const { return path_; }
    const nlohmann::json* data() const { return data_.get(); }
    explicit operator bool() const { return data_ != nullptr; }

    // Loads (once, then cached) assets/templates/<path>.json. On failure returns
    // an empty template and, when given, fills `error`.
    static Template load(std::string_view path, std::string* error = nullptr);
    static void clearCache();

private:
    std::string path_;
    std::shared_ptr<const nlohmann::json> data_;
};

}  // namespace flail
