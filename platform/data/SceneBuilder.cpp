#include "platform/data/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/data/DataFile.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Project.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
using nlohmann::json;

struct BuildFailure {
    std::string message;
};

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "persistent", "position", "rotation", "scale",
    "components", "children", "template", "overrides", "comment"};
constexpr int kMaxTemplateDepth = 16;
// Far beyond any real level, and short of what would exhaust the stack or hang the start.
constexpr int kMaxObjectDepth = 64;
constexpr size_t kMaxObjects = SceneBuilder::kMaxObjects;

class Builder {
public:
    Builder(const Scene& live, std::string file, std::string sceneName, bool checkOnly = false)
        : live_(live), sceneName_(std::move(sceneName)) {
        ctx_.file = std::move(file);
        ctx_.rootsMayBeElsewhere = checkOnly;
        ctx_.findRoot = [this](std::string_view name) -> GameObject* {
            for (auto& o : result_.objects)
                if (!o->transform().parent() && o->name == name) return o.get();
            for (GameObject* r : live_.roots())
                if (r->name == name && !r->destroyPending()) return r;
            return nullptr;
        };
    }

    BuildResult finish(std::vector<GameObject*> roots) {
        try {
            ctx_.runDeferred();
        } catch (const LoadError& e) {
            return failed(ctx_.file + ": " + ctx_.objectPath + ": " + ctx_.fieldName + ": " + e.what());
        }
        for (auto& object : result_.objects)
            for (auto& c : object->components()) {
                const TypeInfo* type = c->type();
                if (!type || !type->check) continue;
                std::string why = type->check(*c, sceneName_);
                if (!why.empty()) return failed(ctx_.file + ": " + pathInLoad(*object) + ": " + type->name + ": " + why);
            }
        result_.roots = std::move(roots);
        return std::move(result_);
    }

    BuildResult failed(std::string message) {
        BuildResult r;
        r.error = std::move(message);
        return r;
    }

    // Builds one entry under `parent`; returns its root object.
    GameObject* entry(const json& e, GameObject* parent, GameObject* instanceRoot, const std::string& parentPath) {
        if (!e.is_object()) fail(parentPath, "expected an object entry, got " + describeJsonKind(e));
        struct Nesting {
            int& depth;
            ~Nesting() { --depth; }
        } nesting{++objectDepth_};
        if (objectDepth_ > kMaxObjectDepth)
            fail(parentPath, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        if (e.contains("template")) {
            const json& t = e["template"];
            if (!t.is_string()) fail(parentPath, "\"template\" must be a path");
            std::string error;
            Template source = Template::load(t.get<std::string>(), &error);
            if (!source) fail(parentPath, error);
            if (++depth_ > kMaxTemplateDepth) fail(parentPath, "templates nest too deep");
            std::string outerFile = ctx_.file;
            ctx_.file = "templates/" + source.path() + ".json";
            GameObject* root = entry(*source.data(), parent, nullptr, parentPath);
            ctx_.file = outerFile;
            --depth_;
            apply(e, *root, instanceRoot ? instanceRoot : root, pathOf(parentPath, *root), true);
            return root;
        }
        std::string name = "GameObject";
        if (e.contains("name")) {
            if (!e["name"].is_string()) fail(parentPath, "\"name\" must be a string");
            name = e["name"].get<std::string>();
        }
        if (result_.objects.size() >= kMaxObjects)
            fail(parentPath, "one load may create at most " + std::to_string(kMaxObjects) + " objects");
        result_.objects.push_back(std::make_unique<GameObject>(name));
        GameObject* object = result_.objects.back().get();
        if (parent) object->transform().SetParent(&parent->transform(), false);
        apply(e, *object, instanceRoot ? instanceRoot : object, pathOf(parentPath, *object), false);
        return object;
    }

private:
    static std::string pathInLoad(const GameObject& o) {
        std::string path;
        for (const Transform* t = &o.transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
        return path;
    }

    static std::string pathOf(const std::string& parentPath, const GameObject& o) {
        return parentPath + "/" + o.name;
    }

    [[noreturn]] void fail(const std::string& path, const std::string& why) {
        throw BuildFailure{ctx_.file + ": " + (path.empty() ? "/" : path) + ": " + why};
    }

    void apply(const json& e, GameObject& o, GameObject* instanceRoot, std::string path, bool instance) {
        for (auto& [key, value] : e.items())
            if (!kObjectKeys.count(key)) fail(path, "unknown key \"" + key + "\"");
        if (instance && e.contains("name")) {
            if (!e["name"].is_string()) fail(path, "\"name\" must be a string");
            o.name = e["name"].get<std::string>();
            path = path.substr(0, path.rfind('/') + 1) + o.name;
        }
        if (e.contains("tag")) {
            const json& t = e["tag"];
            if (!t.is_string() || !o.setTag(t.get<std::string>()))
                fail(path, "tag " + t.dump() + " is not defined in the project");
        }
        if (e.contains("layer")) {
            const json& l = e["layer"];
            int layer = -1;
            if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
            else if (l.is_number_integer() && l >= 0 && l <= 31) layer = l.get<int>();
            if (layer < 0 || layer > 31) fail(path, "layer " + l.dump() + " is not defined in the project");
            o.setLayer(layer);
        }
        try {
            LoadContext scratch;
            if (e.contains("active")) {
                bool active = true;
                FieldCodec<bool>::read(e["active"], active, scratch);
                o.SetActive(active);
            }
            if (e.contains("persistent")) {
                bool keep = false;
                FieldCodec<bool>::read(e["persistent"], keep, scratch);
                o.setPersistent(keep);
            }
            if (e.contains("position")) {
                Vector3 p;
                FieldCodec<Vector3>::read(e["position"], p, scratch);
                o.transform().setLocalPosition(p);
            }
            if (e.contains("rotation")) {
                float r = 0;
                FieldCodec<float>::read(e["rotation"], r, scratch);
                o.transform().setLocalRotation(r);
            }
            if (e.contains("scale")) {
                const json& s = e["scale"];
                if (s.is_number()) {
                    float f = static_cast<float>(readNumber(s, {}));
                    o.transform().setLocalScale({f, f, 1});
                } else {
                    auto v = readNumbers(s, 2, 3);
                    o.transform().setLocalScale({v[0], v[1], v.size() > 2 ? v[2] : 1.f});
                }
            }
        } catch (const LoadError& err) {
            fail(path, err.what());
        }
        if (e.contains("components")) {
            if (!e["components"].is_array()) fail(path, "\"components\" must be a list");
            for (const json& c : e["components"]) component(c, o, instanceRoot, path, instance);
        }
        if (e.contains("children")) {
            if (!e["children"].is_array()) fail(path, "\"children\" must be a list");
            for (const json& child : e["children"]) entry(child, &o, instanceRoot, path);
        }
        if (e.contains("overrides")) {
            const json& overrides = e["overrides"];
            if (!overrides.is_object()) fail(path, "\"overrides\" must map paths to changes");
            for (auto& [subPath, changes] : overrides.items()) {
                Transform* t = subPath.empty() ? &o.transform() : o.transform().Find(subPath);
                if (!t) fail(path, "override \"" + subPath + "\" names no object");
                if (!changes.is_object() || changes.contains("template"))
                    fail(path + "/" + subPath, "an override must be an object entry without a template");
                apply(changes, t->gameObject(), instanceRoot, path + "/" + subPath, true);
            }
        }
    }

    void component(const json& c, GameObject& o, GameObject* instanceRoot, const std::string& path, bool merge) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(path, "a component entry needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeInfo::find(typeName);
        if (!info || !info->create) fail(path, "unknown component type \"" + typeName + "\"");
        Component* target = nullptr;
        if (merge)
            for (auto& existing : o.components())
                if (existing->type() == info) { target = existing.get(); break; }
        if (!target) target = o.AddComponent(typeName);
        for (auto& [key, value] : c.items()) {
            if (key == "type" || key == "comment") continue;
            ctx_.self = &o;
            ctx_.instanceRoot = instanceRoot;
            ctx_.objectPath = path;
            ctx_.fieldName = typeName + "." + key;
            try {
                if (key == "enabled") {
                    bool enabled = true;
                    FieldCodec<bool>::read(value, enabled, ctx_);
                    target->setEnabled(enabled);
                    continue;
                }
                const FieldInfo* field = info->field(key);
                if (!field) throw LoadError("unknown field");
                field->read(*target, value, ctx_);
            } catch (const LoadError& err) {
                throw BuildFailure{ctx_.file + ": " + path + ": " + ctx_.fieldName + ": " + err.what()};
            }
        }
    }

    const Scene& live_;
    std::string sceneName_;  // the scene the load goes into
    LoadContext ctx_;
    BuildResult result_;
    int depth_ = 0;        // templates within templates
    int objectDepth_ = 0;  // objects within objects, templates included
};

}  // namespace

BuildResult SceneBuilder::buildScene(std::string_view sceneName, const Scene& live, bool checkOnly) {
    std::string file = "scenes/" + std::string(sceneName) + ".json";
    auto path = Assets::resolve("scenes", sceneName, ".json");
    BuildResult missing;
    if (!path) {
        missing.error = "scene name \"" + std::string(sceneName) + "\" is not a scene of the data folder";
        return missing;
    }
    std::string text;
    FileRead read = readDataFile(*path, kMaxDataFileBytes, text);
    if (read != FileRead::Ok) {
        missing.error = file + ": " + (read == FileRead::Missing ? "no such scene" : describe(read));
        return missing;
    }
    return buildSceneData(file, text, live, checkOnly);
}

BuildResult SceneBuilder::buildSceneData(const std::string& file, std::string_view text, const Scene& live,
                                         bool checkOnly) {
    std::string error;
    json doc = parseData(text, error);
    // "scenes/NAME.json" goes into the scene NAME; other data into the live one.
    std::string sceneName = live.name();
    if (file.rfind("scenes/", 0) == 0 && file.size() > 12 && file.ends_with(".json"))
        sceneName = file.substr(7, file.size() - 12);
    Builder builder(live, file, sceneName, checkOnly);
    if (doc.is_discarded()) return builder.failed(file + ": " + error);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return builder.failed(file + ": expected {\"objects\": [...]}");
    try {
        std::vector<GameObject*> roots;
        for (const json& e : doc["objects"]) roots.push_back(builder.entry(e, nullptr, nullptr, ""));
        return builder.finish(std::move(roots));
    } catch (const BuildFailure& f) {
        return builder.failed(f.message);
    }
}

BuildResult SceneBuilder::buildInstance(const Template& source, const Scene& live) {
    std::string file = "templates/" + source.path() + ".json";
    Builder builder(live, file, live.name());
    try {
        GameObject* root = builder.entry(*source.data(), nullptr, nullptr, "");
        return builder.finish({root});
    } catch (const BuildFailure& f) {
        return builder.failed(f.message);
    }
}

}  // namespace flail

namespace flail {

std::string SceneBuilder::checkData(const Scene& live) {
    namespace fs = std::filesystem;
    // Sorted, so the same broken data always gives the same message.
    auto filesIn = [](const fs::path& folder, bool recursive) {
        std::vector<fs::path> files;
        std::error_code error;
        auto take = [&](const fs::directory_entry& entry) {
            if (entry.path().extension() == ".json") files.push_back(entry.path().lexically_relative(folder));
        };
        if (recursive)
            for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
                take(*it);
        else
            for (auto it = fs::directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
                take(*it);
        std::sort(files.begin(), files.end());
        return files;
    };
    Template::clearCache();  // read what is on disk now
    for (const fs::path& file : filesIn(Assets::root() / "templates", true)) {
        std::string error;
        if (!Template::load(fs::path(file).replace_extension().generic_string(), &error)) return error;
    }
    for (const fs::path& file : filesIn(Assets::root() / "scenes", false)) {
        BuildResult built = buildScene(fs::path(file).replace_extension().string(), live, true);
        if (!built.error.empty()) return built.error;
    }
    return "";
}

}  // namespace flail
