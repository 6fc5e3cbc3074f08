// A scene file with its templates: the input is a scene, optionally followed
// by templates, each after a line "#template NAME" (loadable as fuzz/NAME, next
// to the game's own templates). A scene that loads runs for a few frames.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/Template.h"

using namespace flail;
namespace fs = std::filesystem;

namespace {
fs::path g_assets;

// A copy of the game's data the fuzzed files are written into.
void prepareAssets() {
    g_assets = fuzz::scratch() / "assets";
    fs::remove_all(g_assets);
    fs::copy(FLAIL_ASSETS_DIR, g_assets, fs::copy_options::recursive);
    fs::create_directories(g_assets / "templates" / "fuzz");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEchoLevel(LogLevel::Error);
    prepareAssets();
    Assets::setRoot(g_assets);
    Assets::setGenerated(FLAIL_GENERATED_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    fs::remove_all(g_assets / "templates" / "fuzz");
    fs::create_directories(g_assets / "templates" / "fuzz");
    Template::clearCache();
    std::string_view scene = input;
    for (size_t at = input.find("\n#template "); at != std::string_view::npos;) {
        if (scene.size() > at) scene = input.substr(0, at);
        size_t nameStart = at + 11;
        size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) break;
        size_t next = input.find("\n#template ", nameEnd);
        std::string name(input.substr(nameStart, nameEnd - nameStart));
        bool plain = !name.empty() && name.size() < 32 &&
                     name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") ==
                         std::string::npos;
        if (plain)
            fuzz::writeFile(g_assets / "templates" / "fuzz" / (name + ".json"),
                            input.substr(nameEnd + 1, next == std::string_view::npos ? next : next - nameEnd - 1));
        at = next;
    }
    fuzz::writeFile(g_assets / "scenes" / "Fuzz.json", scene);
    // An engine for each input, gone before the input returns: one kept to
    // the end of the process would be torn down after the function-local
    // statics (lists of canvases, cameras, ...) its objects leave at their end.
    Engine engine;
    CommandLine options;
    options.headless = true;
    FlailGame game;
    Application::installSubsystems(engine, options, game);
    std::string error;
    if (engine.loadScene("Fuzz", &error)) {
        engine.run(3);
    } else if (error.find(".json") == std::string::npos) {
        __builtin_trap();  // every message names a file
    }
    return 0;
}
