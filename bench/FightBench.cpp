// Whole fights, as `flail --headless --autoplay` plays them (the bot on the
// player's side, a fixed seed):
//  - a fight frame against the time spent inside Box2D's step in the same
//    frames, as the physics layer measures it itself (frame_per_box2d);
//  - the heap allocations of a steady fight, frames 600 to 1200 from load;
//  - simulated seconds per wall second of a whole run.
// In the first two nobody dies, so the fight goes on for the whole run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "AllocationCounter.h"
#include "GameRun.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace flail;
using flail::bench::GameRun;
using Clock = std::chrono::steady_clock;

namespace {

bool startFight(benchmark::State& state, GameRun& run) {
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return false;
    }
    run.tick();  // first updates: the fighters' health is set up
    run.endlessHealth();
    if (!run.tickUntilFighting()) {
        state.SkipWithError("the fight does not start");
        return false;
    }
    return true;
}

void BM_FightFrameAgainstPhysicsStep(benchmark::State& state, const char* scene) {
    int frames = bench::smoke ? 240 : 3600;
    for (auto _ : state) {
        GameRun run(scene, 1);
        if (!startFight(state, run)) return;
        double box2dBefore = run.physics().box2dSeconds();
        long long stepsBefore = run.physics().steps();
        Clock::duration frameTime{};
        int fought = 0;
        for (; fought < frames && GameRun::fighting(); ++fought) {
            auto t0 = Clock::now();
            run.tick();
            frameTime += Clock::now() - t0;
        }
        double frameSeconds = std::chrono::duration<double>(frameTime).count();
        double box2d = run.physics().box2dSeconds() - box2dBefore;
        state.counters["frames"] = fought;
        state.counters["steps"] = double(run.physics().steps() - stepsBefore);
        state.counters["frame_us"] = frameSeconds / fought * 1e6;
        state.counters["box2d_us"] = box2d / fought * 1e6;
        state.counters["frame_per_box2d"] = frameSeconds / box2d;
    }
}
BENCHMARK_CAPTURE(BM_FightFrameAgainstPhysicsStep, Classic_1, "Classic_1")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FightFrameAgainstPhysicsStep, Sandbox, "Sandbox")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SteadyFightAllocations(benchmark::State& state) {
    constexpr long long kFrom = 600, kTo = 1200;
    for (auto _ : state) {
        GameRun run("Classic_1", 1);
        if (!startFight(state, run)) return;
        while (Time::frameCount() < kFrom) run.tick();
        long long before = bench::allocationCount();
        bool fought = true;
        while (Time::frameCount() < kTo) {
            run.tick();
            fought = fought && GameRun::fighting();
        }
        long long allocations = bench::allocationCount() - before;
        if (!fought) state.SkipWithError("the fight stopped before frame 1200");
        state.counters["allocations"] = double(allocations);
        state.counters["allocs_per_frame"] = double(allocations) / double(kTo - kFrom);
    }
}
BENCHMARK(BM_SteadyFightAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole run from load, the fight decided or not, as the command line runs it.
// Bodies that went into or through the arena's walls, floor or ceiling: a
// centre 3 m past their inner faces (100 x 54 around the middle) is one no
// collision pushed back, the price of cheaper physics.
int bodiesInWalls() {
    int n = 0;
    for (Rigidbody2D* body : FindObjectsOfType<Rigidbody2D>()) {
        Vector2 p = body->position();
        n += std::fabs(p.x) > 53 || std::fabs(p.y) > 30;
    }
    return n;
}

void BM_SimSecondsPerWallSecond(benchmark::State& state, const char* scene, double seconds, double smokeSeconds) {
    double simulated = bench::smoke ? smokeSeconds : seconds;
    for (auto _ : state) {
        GameRun run(scene, 1);
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        double box2dBefore = run.physics().box2dSeconds();
        Clock::duration ticking{};
        int escaped = 0;  // the most at once, looked at every tenth frame outside the timing
        while (Time::unscaledTime() < simulated - 1e-9) {
            auto t0 = Clock::now();
            run.tick();
            ticking += Clock::now() - t0;
            if (Time::frameCount() % 10 == 0) escaped = std::max(escaped, bodiesInWalls());
        }
        double wall = std::chrono::duration<double>(ticking).count();
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        state.counters["frame_us"] = wall / double(Time::frameCount()) * 1e6;
        state.counters["box2d_share"] = (run.physics().box2dSeconds() - box2dBefore) / wall;
        state.counters["escaped"] = std::max(escaped, bodiesInWalls());
    }
}
BENCHMARK_CAPTURE(BM_SimSecondsPerWallSecond, Classic_1, "Classic_1", 120.0, 20.0)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimSecondsPerWallSecond, Crowd, "Crowd", 30.0, 2.0)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
// Bullets in flight: the steps that need the continuous pass for them.
BENCHMARK_CAPTURE(BM_SimSecondsPerWallSecond, Guns_2, "Guns_2", 120.0, 2.0)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
