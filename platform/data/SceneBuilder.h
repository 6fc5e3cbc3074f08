#pragma once
// Turns scene and template data into objects, without running any hook: the
// caller adopts the result into the scene only when the whole build succeeded,
// so bad data never leaves half a scene behind.
//
// An object entry:
//   { "name": "Player", "tag": "Player", "layer": "Player1", "active": true,
//     "persistent": false, "position": [x, y] | [x, y, z], "rotation": degrees,
//     "scale": [x, y] | number,
//     "components": [ { "type": "FighterSetup", "enabled": true, "<field>": value, ... } ],
//     "children": [ <object entries> ] }
// A template instance entry: { "template": "fighters/Player", ...object keys...,
//     "overrides": { "HeadPlayer/PointForce": { ...object keys... } } }
// where "components" on an instance (or in an override) set fields of the
// object's existing component of that type, or add one, and "children" add.
// Position and scale keep within PhysicalBounds.h, whatever the object holds.
// A scene file: { "objects": [ <entries> ] }. A template file: one entry.
// Once built, a component type with a check (TypeBuilder::check) may still
// refuse the load for the scene it goes into ("scenes/NAME.json" goes into
// NAME, a template instance into the live scene).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/data/Template.h"

namespace flail {

class Scene;

struct BuildResult {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<GameObject*> roots;
    std::string error;  // empty on success: "<file>: <object path>: <Type.field>: <reason>"
};

class SceneBuilder {
public:
    // The most objects one load may create, the hooks' own instances included.
    static constexpr size_t kMaxObjects = 20000;

    // `checkOnly`: the objects are not for keeping, and a reference to a root
    // that is not there may name an object kept from another scene.
    static BuildResult buildScene(std::string_view sceneName, const Scene& live, bool checkOnly = false);
    static BuildResult buildSceneData(const std::string& file, std::string_view text, const Scene& live,
                                      bool checkOnly = false);
    static BuildResult buildInstance(const Template& source, const Scene& live);
    // Reads every template and builds (without keeping) every scene of the data
    // folder and of the build list; the first problem as "<file>: ...", or ""
    // when all is well.
    static std::string checkData(const Scene& live);
};

}  // namespace flail
