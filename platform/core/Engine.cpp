/*
 * Runs the frame loop and owns what it drives: the scene, the subsystems, the timed sequences and
 * the delayed calls. Each tick first advances the shared time state, then calls them in a fixed
 * order, with physics before updates and drawing after late updates. A scene change asked for
 * through requestScene is only noted, and carried out once the frame is over. The free functions
 * at the end reach the scene through Engine::current, which throws when there is no engine.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/internal/CoroutineScheduler.h"
#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/TimeState.h"
#include "platform/data/Project.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), coroutines_(std::make_unique<internal::CoroutineScheduler>()) {
    internal::resetEngineState();
    if (g_current) Log::Error("a second engine was created; the first one is replaced");
    g_current = this;
    // Both start at the same instant, so on the real clock the first frame's length includes the
    // time spent on setup since here.
    startedAt_ = lastFrame_ = std::chrono::steady_clock::now();
    // Timed calls come and go all through a fight; their lists keep their room.
    invocations_.reserve(64);
    due_.reserve(64);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    // Done while g_current is still set, so that cleanup code in components can reach this engine
    // through Engine::current().
    scene_->unloadAll();
    coroutines_->clear();
    subsystems_.clear();  // after the objects, whose components may use them
    scene_.reset();
    // A later engine may have replaced this one, and its pointer must survive.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw MissingReference("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

double Engine::realtimeNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::stepPhysics() {
    internal::TimeState& t = internal::timeState();
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // The remainder carries over: with steps of 0.02, a frame of 0.05 runs two steps and leaves
    // about 0.01 for the next frame.
    while (t.fixedAccumulator >= t.fixedDeltaTime && steps < t.maxStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        scene_->runFixedUpdates();
        for (auto& s : subsystems_) s->physicsStep(t.fixedDeltaTime);
        ++steps;
    }
    // A frame too slow to catch up drops the backlog instead of spiralling.
    if (steps == t.maxStepsPerFrame) t.fixedAccumulator = std::min(t.fixedAccumulator, double(t.fixedDeltaTime));
}

void Engine::tick() {
    internal::TimeState& t = internal::timeState();
    // Off the real clock, each frame advances time by frameTime, however long it really took.
    double unscaled = options_.frameTime;
    if (options_.clock == ClockKind::Real) {
        auto now = std::chrono::steady_clock::now();
        unscaled = std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        t.realtime = realtimeNow();
    } else {
        t.realtime += unscaled;
    }
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    // The cap comes before the scale: a frame of 0.5 s with a maximum of 0.1 and a time scale of
    // 0.5 advances game time by 0.05, while the unscaled values keep the full 0.5.
    t.deltaTime = static_cast<float>(std::min(unscaled, double(t.maximumDeltaTime)) * t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;

    for (auto& s : subsystems_) s->beginFrame();
    stepPhysics();
    scene_->runStarts();
    scene_->runUpdates();
    // Sequences and then delayed calls run between the updates and the late updates, so what they
    // move is in place before the frame is drawn.
    coroutines_->resumeFrameWaits(t.frameCount, t.time, Time::realtimeSinceStartup());
    runInvokes();
    scene_->runLateUpdates();
    for (auto& s : subsystems_) s->render();
    coroutines_->resumeEndOfFrame(t.frameCount);
    // Follows the end-of-frame sequences, so that what they destroy is dealt with in this frame
    // and not the next.
    scene_->processDestroyed();
    for (auto& s : subsystems_) s->endFrame();

    if (pendingScene_) {
        // The request is cleared before loading, so one made by the new scene while it loads is
        // kept for the end of the next frame. A failed load is logged and the run goes on.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        std::string error;
        if (!loadScene(name, &error)) Log::Error(error);
    }
}

void Engine::run(long long frames) {
    // Quitting takes effect between frames: the current one is completed, and a quit made during
    // setup means that none runs.
    for (long long i = 0; i < frames && !quitCode_; ++i) tick();
}

void Engine::finish() {
    for (auto& s : subsystems_) s->finish();
}

bool Engine::loadScene(const std::string& name, std::string* error) {
    if (!scene_->load(name, error)) return false;
    for (auto& s : subsystems_) s->sceneLoaded();
    return true;
}

// A second request in the same frame replaces the first.
void Engine::requestScene(const std::string& name) { pendingScene_ = name; }

void Engine::invokeLater(Component& target, std::string name, float delay) {
    // A negative delay counts as 0. The call still waits for the next runInvokes: this frame's if
    // made in an update, the next frame's if made in a late update.
    invocations_.push_back({&target, std::move(name), Time::time() + double(std::max(0.f, delay))});
}

void Engine::cancelInvokes(const Component& target) {
    std::erase_if(invocations_, [&](const Invocation& i) { return i.target.get() == &target; });
}

bool Engine::isInvoking(const Component& target) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& i) { return i.target.get() == &target; });
}

void Engine::runInvokes() {
    double now = internal::timeState().time;
    // Taken out first: an operation may schedule or cancel others.
    due_.clear();
    for (size_t i = 0; i < invocations_.size();) {
        if (now >= invocations_[i].due) {
            due_.push_back(std::move(invocations_[i]));
            // The next entry moves into slot i, so i stays put. Erasing in place keeps the order
            // of scheduling, which is also the order of running: at time 3.5, a call due at 3.2
            // runs before one due at 3.1 if it was scheduled first.
            invocations_.erase(invocations_.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < due_.size(); ++i) {
        Component* c = due_[i].target;
        // The target no longer exists, so its call is dropped silently.
        if (!c) continue;
        // The reference stays valid during the call, because newly scheduled operations go into
        // invocations_, not due_.
        const std::string& name = due_[i].name;
        Scene::guardedCall(*c, "delayed operation", [&] {
            if (!c->type() || !c->type()->call(*c, name))
                Log::Warning("no operation \"" + name + "\" to invoke on " + c->name());
        });
    }
    due_.clear();
}

// --- facades -------------------------------------------------------------------

void SceneManager::LoadScene(const std::string& name) { Engine::current().requestScene(name); }

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = ProjectSettings::get().scenes;
    // With three scenes, 0 to 2 are valid. Any other index is logged and the active scene stays.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Engine::current().requestScene(scenes[static_cast<size_t>(buildIndex)]);
}

// Goes through a request like any scene change, so a component can ask for it without its own
// scene being unloaded under the running call.
void SceneManager::ReloadActive() { Engine::current().requestScene(Engine::current().scene().name()); }
const std::string& SceneManager::activeSceneName() { return Engine::current().scene().name(); }
int SceneManager::activeSceneIndex() { return Engine::current().scene().buildIndex(); }

GameObject* Instantiate(const Template& source, Transform* parent) {
    return Engine::current().scene().Instantiate(source, parent);
}
GameObject* Instantiate(const Template& source, Vector3 position, float rotation, Transform* parent) {
    return Engine::current().scene().Instantiate(source, position, rotation, parent);
}
GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent) {
    return Engine::current().scene().Instantiate(resourcePath, parent);
}
GameObject* FindObject(std::string_view nameOrPath) { return Engine::current().scene().Find(nameOrPath); }
GameObject* FindWithTag(std::string_view tag) { return Engine::current().scene().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current().scene().FindGameObjectsWithTag(tag);
}

}  // namespace flail
