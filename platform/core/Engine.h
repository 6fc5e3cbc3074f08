#pragma once
// The frame loop. One Engine exists at a time; game code reaches it through
// the static facades (Time, SceneManager, Find..., Instantiate, Destroy).
//
// One frame: the physics steps that are due (each: physics-step hooks, the
// step, then its contact and trigger callbacks), first updates, frame
// updates, sequences waiting for the next frame or for seconds (and delayed
// operations), late updates, rendering, sequences waiting for the end of the
// frame, destruction of what was destroyed in the frame, then a requested
// scene load.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/scene/Scene.h"

namespace flail {

namespace internal {
class CoroutineScheduler;  // internal/CoroutineScheduler.h
}

// A piece of the engine on a library (physics, window and rendering, audio,
// input). Called at its points of the frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}            // before anything else: events, input
    virtual void physicsStep(float dt) {}   // after the physics-step hooks
    virtual void render() {}                // after late updates
    virtual void endFrame() {}              // after end-of-frame sequences and destruction
    virtual void sceneLoaded() {}
    virtual void finish() {}                // the run is over (screenshots, closing devices)
};

enum class ClockKind {
    Real,     // wall clock: frame time measured, frames paced by the window
    Virtual,  // fixed frame time, no sleeping: deterministic and as fast as possible
};

struct EngineOptions {
    ClockKind clock = ClockKind::Virtual;
    float frameTime = 1.f / 60;  // virtual clock
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Scene& scene() { return *scene_; }
    internal::CoroutineScheduler& coroutines() { return *coroutines_; }
    const EngineOptions& options() const { return options_; }

    template <class T>
    T* addSubsystem(std::unique_ptr<T> subsystem) {
        T* raw = subsystem.get();
        subsystems_.push_back(std::move(subsystem));
        return raw;
    }
    template <class T>
    T* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void tick();            // one frame
    void run(long long frames);
    void finish();          // tells the subsystems the run is over

    // Loads at once (start-up, tests); false with a message on bad data.
    bool loadScene(const std::string& name, std::string* error = nullptr);
    // Loads at the end of this frame; bad data is logged and the scene stays.
    void requestScene(const std::string& name);

    void quit(int exitCode) { quitCode_ = exitCode; }
    std::optional<int> quitRequested() const { return quitCode_; }

    // Delayed operations (Component::Invoke).
    void invokeLater(Component& target, std::string name, float delay);
    void cancelInvokes(const Component& target);
    bool isInvoking(const Component& target) const;

    double realtimeNow() const;

private:
    void runInvokes();
    void stepPhysics();

    EngineOptions options_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<internal::CoroutineScheduler> coroutines_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::optional<std::string> pendingScene_;
    std::optional<int> quitCode_;
    std::chrono::steady_clock::time_point startedAt_, lastFrame_;
    struct Invocation { Ref<Component> target; std::string name; double due; };
    std::vector<Invocation> invocations_;
    std::vector<Invocation> due_;  // kept for its capacity
};

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static void ReloadActive();
    static const std::string& activeSceneName();
    static int activeSceneIndex();
};

// Facades on the current engine's scene.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Vector3 position, float rotation, Transform* parent = nullptr);
GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent = nullptr);
GameObject* FindObject(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::current().scene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::current().scene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace flail
