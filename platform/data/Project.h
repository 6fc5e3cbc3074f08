#pragma once
// Project-wide settings from assets/project.json: the tag list, the 32 named
// layers, sorting layers, the build list of scenes, and sections read by the
// subsystems (physics, rendering, ...). Also where the game's data lives.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace flail {

class Assets {
public:
    static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);
    // Files generated at build time (sounds, music).
    static const std::filesystem::path& generated();
    static void setGenerated(std::filesystem::path dir);
    // A file under the data folder from a relative path taken from data files.
    // Refuses absolute paths and ".." so scene data cannot reach outside it.
    static std::optional<std::filesystem::path> resolve(std::string_view folder, std::string_view relative,
                                                        std::string_view extension);
};

struct ProjectSettings {
    std::vector<std::string> tags;
    std::array<std::string, 32> layers;
    std::vector<std::string> sortingLayers;
    std::vector<std::string> scenes;  // build list: index = build index
    float fixedDeltaTime = 0.02f;
    nlohmann::json raw;               // the whole file, for subsystem sections

    bool isTag(std::string_view tag) const;
    int sceneIndex(std::string_view name) const;  // -1 if not in the build list
    // Position in the sorting layers; an unknown name sorts with "Default".
    int sortingLayerIndex(std::string_view name) const;

    static ProjectSettings& get();  // loads assets/project.json on first use
    // Loads a project file; on failure keeps the current settings and returns false.
    static bool load(const std::filesystem::path& file, std::string* error = nullptr);
};

class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);       // "" when out of range or unnamed
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace flail
