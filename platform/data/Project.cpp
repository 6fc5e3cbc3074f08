/*
 * Holds the process-wide data folders and project settings, and turns the settings file into
 * checked values. A load reads and parses the text, checks sections and ranges over the whole
 * document, then fills a fresh settings object that replaces the shared one only when nothing
 * failed. The getter loads on demand from the data root, so the root has to be set before the
 * first call; setting it again makes the next call load anew. Layer lookups go through the getter
 * and can therefore trigger that load.
 */
#include "platform/data/Project.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/DataFile.h"
#include "platform/data/FieldCodec.h"

namespace flail {
namespace fs = std::filesystem;

namespace {
// Set at start from where the data is found (platform/data/DataFolders.h).
fs::path g_root;
fs::path g_generated;
ProjectSettings g_settings;
bool g_loaded = false;

// A number of a section, when present: finite and within [min, max]; throws
// LoadError naming "section.key". The engine and Box2D take these as they are.
void checkNumber(const nlohmann::json& section, const std::string& name, const char* key, double min, double max,
                 bool whole) {
    auto it = section.find(key);
    if (it == section.end()) return;
    try {
        // Goes by how the number is written: 8 passes, while 8.0 is stored as a floating-point
        // value and is refused.
        if (whole && !it->is_number_integer()) throw LoadError("expected a whole number, got " + describeJsonKind(*it));
        readNumber(*it, NumberRange{min, max});
    } catch (const LoadError& e) {
        // A top-level key comes with an empty section name and gets no dot: "fixedDeltaTime: ..."
        // beside "physics.velocityIterations: ...".
        throw LoadError((name.empty() ? "" : name + ".") + key + ": " + e.what());
    }
}

// The same for a list of exactly `count` numbers, each within [min, max]: a windowSize of [1280]
// or of [0, 720] fails.
void checkNumbers(const nlohmann::json& section, const std::string& name, const char* key, size_t count, double min,
                  double max) {
    auto it = section.find(key);
    if (it == section.end()) return;
    try {
        readNumbers(*it, count, count, NumberRange{min, max});
    } catch (const LoadError& e) {
        throw LoadError(name + "." + key + ": " + e.what());
    }
}

// An absent section comes back as one shared empty object, so callers look up optional keys
// without a null check. Otherwise the result refers into `j`, which has to outlive it.
const nlohmann::json& sectionOf(const nlohmann::json& j, const char* name) {
    static const nlohmann::json none = nlohmann::json::object();
    auto it = j.find(name);
    if (it == j.end()) return none;
    if (!it->is_object()) throw LoadError(std::string(name) + ": expected an object, got " + describeJsonKind(*it));
    return *it;
}

// A list of names (tags, layers, scenes), when present; throws LoadError naming the field.
std::vector<std::string> namesOf(const nlohmann::json& j, const char* key, std::vector<std::string> absent = {}) {
    auto it = j.find(key);
    // Only a missing key gives `absent`: "sortingLayers": [] in the file yields an empty list, not
    // {"Default"}.
    if (it == j.end()) return absent;
    auto wrong = [&](const nlohmann::json& what) {
        return LoadError(std::string(key) + ": expected a list of names, got " + describeJsonKind(what));
    };
    if (!it->is_array()) throw wrong(*it);
    std::vector<std::string> names;
    for (const auto& name : *it) {
        if (!name.is_string()) throw wrong(name);
        names.push_back(name.get<std::string>());
    }
    return names;
}

// The numbers the engine runs on: a bad one would reach Box2D's assertions,
// hang the start (millions of solver iterations) or ask for a giant window.
void checkSettings(const nlohmann::json& j) {
    checkNumber(j, "", "fixedDeltaTime", 0.001, 0.1, false);
    const auto& physics = sectionOf(j, "physics");
    checkNumbers(physics, "physics", "gravity", 2, -1000, 1000);
    checkNumber(physics, "physics", "velocityIterations", 1, 100, true);
    checkNumber(physics, "physics", "positionIterations", 1, 100, true);
    if (physics.contains("ignoreLayerPairs") && !physics["ignoreLayerPairs"].is_array())
        throw LoadError("physics.ignoreLayerPairs: expected a list of layer name pairs");
    const auto& rendering = sectionOf(j, "rendering");
    checkNumbers(rendering, "rendering", "windowSize", 2, 1, 8192);
    const auto& ads = sectionOf(j, "ads");
    for (const char* key : {"loadSeconds", "interstitialCloseSeconds", "videoSeconds"})
        checkNumber(ads, "ads", key, 0, 600, false);
    for (const char* key : {"interstitialGapSeconds", "firstRunQuietSeconds"}) checkNumber(ads, "ads", key, 0, 86400, false);
    if (auto it = ads.find("houseBanner"); it != ads.end() && !it->is_string())
        throw LoadError("ads.houseBanner: expected a text, got " + describeJsonKind(*it));
    // Absent sections chain: without "ads" this looks into the shared empty object, finds no
    // "networks" and the loop runs zero times.
    const auto& networks = sectionOf(ads, "networks");
    for (const auto& [name, fill] : networks.items()) {
        static const std::vector<std::string> fills = {"ready", "unready", "failing", "offline"};
        if (!fill.is_string() || std::find(fills.begin(), fills.end(), fill.get<std::string>()) == fills.end())
            throw LoadError("ads.networks." + name + ": expected one of ready, unready, failing, offline");
    }
    const auto& screenshots = sectionOf(j, "screenshots");
    checkNumber(screenshots, "screenshots", "limit", 1, 100000, true);
    if (auto it = screenshots.find("enabled"); it != screenshots.end() && !it->is_boolean())
        throw LoadError("screenshots.enabled: expected true or false, got " + describeJsonKind(*it));
    const auto& device = sectionOf(j, "device");
    // A JSON value of another kind is unequal to both texts, so a number or null fails here
    // without a kind check of its own.
    if (auto it = device.find("network"); it != device.end() && *it != "reachable" && *it != "unreachable")
        throw LoadError("device.network: expected \"reachable\" or \"unreachable\", got " +
                        (it->is_string() ? it->dump() : describeJsonKind(*it)));
}
}  // namespace

const fs::path& Assets::root() { return g_root; }
void Assets::setRoot(fs::path root) {
    // Only the loaded mark is dropped. The old settings stay in place until the next get(), and
    // references handed out earlier then see the new values, since the object itself is assigned
    // over.
    g_root = std::move(root);
    g_loaded = false;
}
const fs::path& Assets::generated() { return g_generated; }
void Assets::setGenerated(fs::path dir) { g_generated = std::move(dir); }

std::optional<fs::path> Assets::resolve(std::string_view folder, std::string_view relative,
                                        std::string_view extension) {
    fs::path rel{std::string(relative)};
    // Joining an absolute path, or one with a drive name, would discard the folders in front of
    // it.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Compares whole parts, so "a..b" is a valid name, while "a/../b" is refused although it would
    // end up inside the folder.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    fs::path file = g_root / std::string(folder) / rel;
    // Appends to the name as text and so keeps its dots: "level.1" with ".json" becomes
    // "level.1.json".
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
    // With {"Back", "Default", "Front"}, "Front" gives 2 and an unknown "Fog" gives 1. A list
    // without "Default" sends unknown names to 0.
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
    if (it == sortingLayers.end()) it = std::find(sortingLayers.begin(), sortingLayers.end(), "Default");
    return it == sortingLayers.end() ? 0 : static_cast<int>(it - sortingLayers.begin());
}

ProjectSettings& ProjectSettings::get() {
    if (!g_loaded) {
        // Marked before the attempt, so a failing file is logged once instead of on every call,
        // and the settings held until then stay in use.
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
    std::string text, parseError;
    FileRead read = readDataFile(file, kMaxDataFileBytes, text);
    if (read != FileRead::Ok) return fail(read == FileRead::Missing ? "cannot open the project settings" : describe(read));
    nlohmann::json j = parseData(text, parseError);
    if (j.is_discarded()) return fail(parseError);
    if (!j.is_object()) return fail("expected an object");
    try {
        checkSettings(j);
        ProjectSettings s;
        s.tags = namesOf(j, "tags");
        // These two tags exist even when the file leaves them out; the test keeps a listed one
        // from appearing twice.
        for (const char* builtIn : {"Untagged", "MainCamera"})
            if (!s.isTag(builtIn)) s.tags.push_back(builtIn);
        auto layers = namesOf(j, "layers");
        if (layers.size() > 32) return fail("layers: more than 32 layers");
        // A layer's number is its place in the list, empty names included: ["Default", "",
        // "Water"] gives Water 2 and leaves 1 unnamed.
        for (size_t i = 0; i < layers.size(); ++i) s.layers[i] = layers[i];
        if (s.layers[0].empty()) s.layers[0] = "Default";
        s.sortingLayers = namesOf(j, "sortingLayers", {"Default"});
        s.scenes = namesOf(j, "scenes");
        s.fixedDeltaTime = j.value("fixedDeltaTime", 0.02f);
        // Moved last, because the lines above still read from the document.
        s.raw = std::move(j);
        g_settings = std::move(s);
        // Without this the next get() would load the root's project.json over a file loaded here
        // directly.
        g_loaded = true;
        return true;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("bad value: ") + e.what());
    } catch (const LoadError& e) {
        return fail(e.what());
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    const auto& layers = ProjectSettings::get().layers;
    // An empty name marks an unused slot; without that test, looking up "" would return the first
    // of them.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return ProjectSettings::get().layers[static_cast<size_t>(layer)];
}

// Layers 2 and 5 give (1 << 2) | (1 << 5) = 36. Names without a layer add nothing, so a list of
// unknown names gives 0.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace flail
