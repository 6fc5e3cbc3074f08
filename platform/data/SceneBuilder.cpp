/*
 * Turns scene and template data into a set of game objects kept apart from the live scene, or into
 * one error message and no objects. Each entry creates its object, or builds the template it names
 * and lays its own changes over the result, then recurses into children. Component fields are read
 * on the way, while references are only queued. Once the entries are built, the queue is resolved,
 * component types run their checks and the result is handed over. A builder serves one load, since
 * its objects, nesting counts and current message location all live in it.
 */
#include "platform/data/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/data/DataFile.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/PhysicalBounds.h"
#include "platform/data/Project.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
using nlohmann::json;

// Ends a load from any depth with a finished message. It is no LoadError, so the catches around
// single keys and fields let it pass instead of adding a second location; the public build
// functions turn it into an error result.
struct BuildFailure {
    std::string message;
};

// keysOf() has a pointer for each of these except "template", which entry() handles itself, and
// "comment", which nothing reads; those two are listed to be accepted. The transparent comparison
// allows a lookup by string_view without making a string.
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
        // Objects of this load come before live ones, so a name found in both means the new
        // object; among equals the first created wins. Live objects about to be destroyed are
        // passed over. The lambda holds `this`, so a builder must not be copied or moved after
        // construction.
        ctx_.findRoot = [this](std::string_view name) -> GameObject* {
            for (auto& o : result_.objects)
                if (!o->transform().parent() && o->name == name) return o.get();
            for (GameObject* r : live_.roots())
                if (r->name == name && !r->destroyPending()) return r;
            return nullptr;
        };
    }

    // References are resolved before the type checks, which may then look at the fields they fill.
    // The first complaint drops the whole load. A successful call moves the result out, so it is
    // the last call on a builder.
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

    // Returns a fresh result without objects. Whatever was built so far stays in result_ and is
    // destroyed with the builder, so callers get a whole load or an error, never half of one.
    BuildResult failed(std::string message) {
        BuildResult r;
        r.error = std::move(message);
        return r;
    }

    // Builds one entry under `parent`; returns its root object.
    GameObject* entry(const json& e, GameObject* parent, GameObject* instanceRoot, const std::string& parentPath) {
        if (!e.is_object()) fail(parentPath, "expected an object entry, got " + describeJsonKind(e));
        // Counts down on each way out, returns and throws alike. While a template is being built,
        // its instance takes two of the 64 levels: one for the entry naming it and one for the
        // template's own root.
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
            // A chain of 16 templates passes and the 17th fails. The count falls again once the
            // template is built, so templates side by side do not add up, only those inside one
            // another.
            if (++depth_ > kMaxTemplateDepth) fail(parentPath, "templates nest too deep");
            // Failures inside the template name the template's file, while the changes applied
            // further down are reported against the file that holds the entry. A throw skips the
            // restoring, as it ends the load.
            std::string outerFile = ctx_.file;
            ctx_.file = "templates/" + source.path() + ".json";
            // Passing no instance root makes the template's root the "~" of the paths written in
            // its file, even when it sits inside another instance.
            GameObject* root = entry(*source.data(), parent, nullptr, parentPath);
            ctx_.file = outerFile;
            --depth_;
            // These keys were written in the outer file, so "~" in them means the enclosing
            // instance's root if there is one. With a Sword template inside a Fighter template,
            // "~" is the Sword in the Sword's file, but the Fighter in the changes the Fighter's
            // file makes to it.
            apply(e, *root, instanceRoot ? instanceRoot : root, pathOf(parentPath, *root), true);
            return root;
        }
        std::string name = "GameObject";
        if (e.contains("name")) {
            if (!e["name"].is_string()) fail(parentPath, "\"name\" must be a string");
            name = e["name"].get<std::string>();
        }
        // Counted over the whole load, templates included, so a short file that repeats a large
        // template meets the limit too.
        if (result_.objects.size() >= kMaxObjects)
            fail(parentPath, "one load may create at most " + std::to_string(kMaxObjects) + " objects");
        // The list owns the objects through pointers, so `object` stays valid while its children
        // add more to the list.
        result_.objects.push_back(std::make_unique<GameObject>(name));
        GameObject* object = result_.objects.back().get();
        if (parent) object->transform().SetParent(&parent->transform(), false);
        apply(e, *object, instanceRoot ? instanceRoot : object, pathOf(parentPath, *object), false);
        return object;
    }

private:
    // Walks up the parents, for messages after the build, when the context may hold the path of
    // another object. A Door under a root Arena gives "/Arena/Door".
    static std::string pathInLoad(const GameObject& o) {
        std::string path;
        for (const Transform* t = &o.transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
        return path;
    }

    static std::string pathOf(const std::string& parentPath, const GameObject& o) {
        return parentPath + "/" + o.name;
    }

    // An empty path means the top level of the file and is shown as "/".
    [[noreturn]] void fail(const std::string& path, const std::string& why) {
        throw BuildFailure{ctx_.file + ": " + (path.empty() ? "/" : path) + ": " + why};
    }

    // The keys an object entry may have, found in one pass over the entry.
    struct EntryKeys {
        // Pointers into the entry, valid as long as its JSON document; null means the key is
        // absent. A key written as null still has a pointer and reaches the code that reads it.
        const json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *persistent = nullptr,
                   *position = nullptr, *rotation = nullptr, *scale = nullptr, *components = nullptr,
                   *children = nullptr, *overrides = nullptr;
    };

    // The first key that is not an object key (in the entry's own order) fails the entry.
    EntryKeys keysOf(const json& e, const std::string& path) {
        EntryKeys k;
        for (auto it = e.begin(); it != e.end(); ++it) {
            std::string_view key = it.key();
            const json* v = &it.value();
            if (key == "name") k.name = v;
            else if (key == "tag") k.tag = v;
            else if (key == "layer") k.layer = v;
            else if (key == "active") k.active = v;
            else if (key == "persistent") k.persistent = v;
            else if (key == "position") k.position = v;
            else if (key == "rotation") k.rotation = v;
            else if (key == "scale") k.scale = v;
            else if (key == "components") k.components = v;
            else if (key == "children") k.children = v;
            else if (key == "overrides") k.overrides = v;
            else if (!kObjectKeys.count(key)) fail(path, "unknown key \"" + std::string(key) + "\"");
        }
        return k;
    }

    // One object entry onto `o`, in steps: an instance's new name, tag and
    // layer, state and pose, then components, children and overrides.
    void apply(const json& e, GameObject& o, GameObject* instanceRoot, std::string path, bool instance) {
        const EntryKeys k = keysOf(e, path);
        // A new object already got its name in entry(); only an instance or an overridden object
        // is renamed here. The path follows, so later messages use the new name.
        if (instance && k.name) path = rename(*k.name, o, path);
        if (k.tag) applyTag(*k.tag, o, path);
        if (k.layer) applyLayer(*k.layer, o, path);
        applyStateAndPose(k, o, path);
        if (k.components) {
            if (!k.components->is_array()) fail(path, "\"components\" must be a list");
            for (const json& c : *k.components) component(c, o, instanceRoot, path, instance);
        }
        if (k.children) {
            if (!k.children->is_array()) fail(path, "\"children\" must be a list");
            for (const json& child : *k.children) entry(child, &o, instanceRoot, path);
        }
        // Comes last, whatever the order in the file, so that overrides can also name the children
        // added just above.
        if (k.overrides) applyOverrides(*k.overrides, o, instanceRoot, path);
    }

    // Returns the object's path under its new name.
    std::string rename(const json& name, GameObject& o, const std::string& path) {
        if (!name.is_string()) fail(path, "\"name\" must be a string");
        o.name = name.get<std::string>();
        // Keeps everything up to the last slash: "/Arena/Hero" renamed to "Boss" becomes
        // "/Arena/Boss".
        return path.substr(0, path.rfind('/') + 1) + o.name;
    }

    void applyTag(const json& t, GameObject& o, const std::string& path) {
        // The kind is tested first, because get<std::string>() on another kind throws the JSON
        // library's own exception, which the build functions here do not catch.
        if (!t.is_string() || !o.setTag(t.get<std::string>()))
            fail(path, "tag " + t.dump() + " is not defined in the project");
    }

    void applyLayer(const json& l, GameObject& o, const std::string& path) {
        // Stays -1 for an unknown name, a number outside 0..31 and any other kind, so one test
        // covers them all. A number is accepted even when the project gives that layer no name.
        int layer = -1;
        if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
        else if (l.is_number_integer() && l >= 0 && l <= 31) layer = l.get<int>();
        if (layer < 0 || layer > 31) fail(path, "layer " + l.dump() + " is not defined in the project");
        o.setLayer(layer);
    }

    // The object's own keys; every object may carry a body, or come to carry
    // one, so position and scale keep within what Box2D takes (PhysicalBounds.h).
    void applyStateAndPose(const EntryKeys& k, GameObject& o, const std::string& path) {
        static const NumberRange coordinates{-bounds::kMaxCoordinate, bounds::kMaxCoordinate};
        static const NumberRange scales{-bounds::kMaxScale, bounds::kMaxScale};
        // Follows the key being read, so that the one catch below can name it.
        const char* key = "";
        try {
            // None of these keys is a reference, so a throwaway context will do; its default range
            // limits the rotation to -1e6..1e6.
            LoadContext scratch;
            if (k.active) {
                key = "active";
                bool active = true;
                FieldCodec<bool>::read(*k.active, active, scratch);
                o.SetActive(active);
            }
            if (k.persistent) {
                key = "persistent";
                bool keep = false;
                FieldCodec<bool>::read(*k.persistent, keep, scratch);
                o.setPersistent(keep);
            }
            if (k.position) {
                key = "position";
                // A missing z means 0, not "keep": an instance with [3, 4] over a template at z 5
                // ends up at z 0.
                auto v = readNumbers(*k.position, 2, 3, coordinates);
                o.transform().setLocalPosition({v[0], v[1], v.size() > 2 ? v[2] : 0.f});
            }
            if (k.rotation) {
                key = "rotation";
                float r = 0;
                FieldCodec<float>::read(*k.rotation, r, scratch);
                o.transform().setLocalRotation(r);
            }
            if (k.scale) {
                key = "scale";
                const json& s = *k.scale;
                // One number scales x and y and leaves z at 1, so 2 gives {2, 2, 1}, the same as
                // [2, 2].
                if (s.is_number()) {
                    float f = static_cast<float>(readNumber(s, scales));
                    o.transform().setLocalScale({f, f, 1});
                } else {
                    auto v = readNumbers(s, 2, 3, scales);
                    o.transform().setLocalScale({v[0], v[1], v.size() > 2 ? v[2] : 1.f});
                }
            }
        } catch (const LoadError& err) {
            fail(path, std::string(key) + ": " + err.what());
        }
    }

    // Changes to objects inside a template's instance, by their path in it.
    void applyOverrides(const json& overrides, GameObject& o, GameObject* instanceRoot, const std::string& path) {
        if (!overrides.is_object()) fail(path, "\"overrides\" must map paths to changes");
        for (auto& [subPath, changes] : overrides.items()) {
            // An empty path means `o` itself. Paths are looked up one by one in the tree as it
            // then stands, so a rename by one override counts for those after it.
            Transform* t = subPath.empty() ? &o.transform() : o.transform().Find(subPath);
            if (!t) fail(path, "override \"" + subPath + "\" names no object");
            // apply() accepts the "template" key but does not act on it, so it is refused here
            // rather than ignored.
            if (!changes.is_object() || changes.contains("template"))
                fail(path + "/" + subPath, "an override must be an object entry without a template");
            // `true` makes component entries change the components already there, and lets the
            // override rename its object.
            apply(changes, t->gameObject(), instanceRoot, path + "/" + subPath, true);
        }
    }

    void component(const json& c, GameObject& o, GameObject* instanceRoot, const std::string& path, bool merge) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(path, "a component entry needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeInfo::find(typeName);
        // A registered type without a create function cannot be made from data and is reported
        // like an unknown one.
        if (!info || !info->create) fail(path, "unknown component type \"" + typeName + "\"");
        Component* target = nullptr;
        // In an instance, an entry changes the first component of exactly its type and adds one
        // only if there is none. Two entries of one type therefore both go to the same component
        // there, while on a new object each adds its own.
        if (merge)
            for (auto& existing : o.components())
                if (existing->type() == info) { target = existing.get(); break; }
        if (!target) target = o.AddComponent(typeName);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            std::string_view keyView = key;
            if (keyView == "type" || keyView == "comment") continue;
            // A reference read below is queued together with these, so that "." and "../Sibling"
            // later start from this object and "~" from this instance root.
            ctx_.self = &o;
            ctx_.instanceRoot = instanceRoot;
            ctx_.objectPath = path;
            ctx_.fieldName.assign(typeName).append(".").append(key);  // keeps its buffer, field after field
            try {
                // Handled ahead of the type's own fields, so a registered field called "enabled"
                // would not be reached from data.
                if (keyView == "enabled") {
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
    // `file` is the short name used in messages and for telling the scene's name; `path` below is
    // where the text is read from.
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
    // Cuts the 7 characters of "scenes/" and the 5 of ".json": "scenes/Level2.json" has 18, and
    // substr(7, 6) gives "Level2". The size test rules out an empty name.
    if (file.rfind("scenes/", 0) == 0 && file.size() > 12 && file.ends_with(".json"))
        sceneName = file.substr(7, file.size() - 12);
    Builder builder(live, file, sceneName, checkOnly);
    if (doc.is_discarded()) return builder.failed(file + ": " + error);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return builder.failed(file + ": expected {\"objects\": [...]}");
    try {
        // Entries here have neither parent nor instance root, so each becomes a root object and is
        // the "~" for the plain objects below it.
        std::vector<GameObject*> roots;
        for (const json& e : doc["objects"]) roots.push_back(builder.entry(e, nullptr, nullptr, ""));
        return builder.finish(std::move(roots));
    } catch (const BuildFailure& f) {
        return builder.failed(f.message);
    }
}

// Builds the template as a single root without a parent, with itself as "~". `source` has to be a
// loaded template, since its data is read directly. Type checks get the live scene's name, as the
// instance goes there.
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

// Returns the first problem found, or "" when there is none. Templates are loaded before the
// scenes, so a broken one is reported by itself rather than through a scene that uses it. The
// built objects are dropped after each scene.
std::string SceneBuilder::checkData(const Scene& live) {
    namespace fs = std::filesystem;
    // Sorted, so the same broken data always gives the same message.
    auto filesIn = [](const fs::path& folder, bool recursive) {
        std::vector<fs::path> files;
        std::error_code error;
        // Collects paths relative to the folder, because that is the form the loaders take: with
        // its extension removed, "enemies/Bat.json" under templates loads as "enemies/Bat".
        auto take = [&](const fs::directory_entry& entry) {
            if (entry.path().extension() == ".json") files.push_back(entry.path().lexically_relative(folder));
        };
        // With an error code, a missing folder does not throw: the loop ends at once and the list
        // stays empty.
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
    std::set<std::string> checked;
    for (const fs::path& file : filesIn(Assets::root() / "scenes", false)) {
        const std::string name = fs::path(file).replace_extension().string();
        checked.insert(name);
        BuildResult built = buildScene(name, live, true);
        if (!built.error.empty()) return built.error;
    }
    // A scene of the build list without its file would only show when the
    // game goes there (the next level after a win).
    for (const std::string& name : ProjectSettings::get().scenes) {
        if (checked.count(name)) continue;
        // Built rather than reported as missing outright: the listing above does not enter
        // subfolders, so a name such as "bonus/Cave" can still have its file.
        BuildResult built = buildScene(name, live, true);
        if (!built.error.empty())
            return (Assets::root() / "project.json").string() + ": scenes: \"" + name + "\" of the build list: " +
                   built.error;
    }
    return "";
}

}  // namespace flail
