// The engine's subsystems, one ordered list: each frame calls their hooks in
// this order. At the frame's start the window pumps the input, an --input
// script plays, the interface reads that input and tweens run; only then
// does the physics step (after the scene's fixed updates, before its
// updates), and the window draws after the late updates.
#include <cstdio>

#include "platform/anim/Tween.h"
#include "platform/anim/internal/TweenSystem.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"

namespace flail {
namespace {

void installWindow(Engine& engine, const CommandLine& options) {
    auto window = std::make_unique<Window>(Window::optionsFrom(options));
    if (!window->ok()) {
        std::fprintf(stderr, "flail: %s%s\n", window->error().c_str(), options.headless ? "" : " (try --headless)");
        engine.quit(1);
    }
    engine.addSubsystem(std::move(window));
}

}  // namespace

void installEngineSubsystems(Engine& engine, const CommandLine& options) {
    engine.addSubsystem(std::make_unique<PhysicsWorld>());
    if (!options.headless) engine.addSubsystem(internal::gamepadSupport());
    installWindow(engine, options);
    if (options.input) engine.addSubsystem(inputReplay(*options.input));
    engine.addSubsystem(std::make_unique<UISystem>());
    engine.addSubsystem(std::make_unique<TweenSystem>());
    engine.addSubsystem(std::make_unique<AudioSystem>(options.headless));
}

void addEngineReport(nlohmann::json& report) {
    PhysicsWorld* world = Engine::exists() ? Engine::current().subsystem<PhysicsWorld>() : nullptr;
    if (!world) {
        report["physics"] = nullptr;
        return;
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world->poseHash()));
    report["physics"] = {{"bodies", world->bodyCount()},
                         {"joints", world->jointCount()},
                         {"steps", world->steps()},
                         {"poseHash", hash}};
}

}  // namespace flail
