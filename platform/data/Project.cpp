#include "platform/data/Project.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

namespace flail {
namespace fs = std::filesystem;

namespace {
fs::path g_root = FLAIL_ASSETS_DIR;
fs::path g_generated = FLAIL_GENERATED_DIR;
ProjectSettings g_settings;
bool g_loaded = false;
}  // namespace

const fs::path& Assets::root() { return g_root; }
void Assets::setRoot(fs::path root) {
    g_root = std::move(root);
    g_loaded = false;
}
const fs::path& Assets::generated() { return g_generated; }
void Assets::setGenerated(fs::path dir) { g_generated = std::move(dir); }

std::optional<fs::path> Assets::resolve(std::string_view folder, std::string_view relative,
                                        std::string_view extension) {
    fs::path rel{std::string(relative)};
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    fs::path file = g_root / std::string(folder) / rel;
    file += std::string(extension);
    return file;
}

bool ProjectSettings::isTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::sceneIndex(std::string_view name) const {
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
    if (it == sortingLayers.end()) it = std::find(sortingLayers.begin(), sortingLayers.end(), "Default");
    return it == sortingLayers.end() ? 0 : static_cast<int>(it - sortingLayers.begin());
}

ProjectSettings& ProjectSettings::get() {
    if (!g_loaded) {
        g_loaded = true;
        std::string error;
        if (!load(g_root / "project.json", &error)) Log::Error(error);
    }
    return g_settings;
}

bool ProjectSettings::load(const fs::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot open the project settings");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("malformed JSON");
    try {
        ProjectSettings s;
        s.tags = j.value("tags", std::vector<std::string>{});
        for (const char* builtIn : {"Untagged", "MainCamera"})
            if (!s.isTag(builtIn)) s.tags.push_back(builtIn);
        auto layers = j.value("layers", std::vector<std::string>{});
        if (layers.size() > 32) return fail("more than 32 layers");
        for (size_t i = 0; i < layers.size(); ++i) s.layers[i] = layers[i];
        if (s.layers[0].empty()) s.layers[0] = "Default";
        s.sortingLayers = j.value("sortingLayers", std::vector<std::string>{"Default"});
        s.scenes = j.value("scenes", std::vector<std::string>{});
        s.fixedDeltaTime = j.value("fixedDeltaTime", 0.02f);
        s.raw = std::move(j);
        g_settings = std::move(s);
        g_loaded = true;
        return true;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad value: ") + e.what());
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    const auto& layers = ProjectSettings::get().layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return ProjectSettings::get().layers[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace flail
