// One frame of a 1v1 fight (frame updates, sequences and the physics steps due)
// against the physics step alone, measured side by side in one run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/core/Time.h"

using namespace flail;
using Clock = std::chrono::steady_clock;

static void BM_FightFrameAgainstPhysicsStep(benchmark::State& state) {
    PlayerPrefs::reset();
    PlayerPrefs::SetInt("incTotalhealth", 100000);
    Engine engine;
    auto* physics = engine.addSubsystem(std::make_unique<PhysicsWorld>());
    if (!engine.loadScene("Classic_1")) {
        state.SkipWithError("Classic_1 does not load");
        return;
    }
    // Steer the player at the enemy the whole time, as a person would.
    GameObject* player = FindWithTag("Player");
    GameObject* enemy = FindWithTag("Enemy");
    Transform* me = player->transform().Find("FollowPoint");
    Transform* them = enemy->transform().Find("CenterPoint");
    int token = 0;
    Vector2 steer;
    Input::addAxisSource("Horizontal", &token, [&] { return steer.x; });
    Input::addAxisSource("Vertical", &token, [&] { return steer.y; });
    double frameSeconds = 0, stepSeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        steer = (Vector2(them->position()) - Vector2(me->position())).normalized();
        Joystick::ischeckPrssed = true;
        auto t0 = Clock::now();
        engine.tick();
        auto t1 = Clock::now();
        physics->physicsStep(Time::fixedDeltaTime());  // one more step, timed alone
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    Input::removeAxisSources(&token);
    state.counters["frame_us"] = frameSeconds / double(frames) * 1e6;
    state.counters["step_us"] = stepSeconds / double(frames) * 1e6;
    state.counters["frame_per_step"] = frameSeconds / stepSeconds;
}
BENCHMARK(BM_FightFrameAgainstPhysicsStep)->Iterations(3000);
