// The project settings: a file that loads must be one the engine can run with.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/physics/PhysicsWorld.h"

using namespace flail;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEchoLevel(LogLevel::Error);
    Assets::setRoot(FLAIL_ASSETS_DIR);  // what a file that fails to load falls back on
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::scratch() / "project.json";
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (!ProjectSettings::load(file, &error)) {
        if (error.find("project.json") == std::string::npos) __builtin_trap();  // the message names the file
        return 0;
    }
    // A few frames of an empty world with these settings.
    auto engine = std::make_unique<Engine>();
    engine->addSubsystem(std::make_unique<PhysicsWorld>());
    engine->scene().CreateObject("Probe");
    engine->run(3);
    engine.reset();
    return 0;
}
