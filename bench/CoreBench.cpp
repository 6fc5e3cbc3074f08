// The frame loop's own cost: an empty frame, and a frame with 1,000 sequences
// waiting (half for the next frame, half for seconds that are not yet due).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/internal/CoroutineScheduler.h"

using namespace flail;

namespace {
struct Waiter : Component {
    Task everyFrame() {
        for (;;) co_await NextFrame{};
    }
    Task later() { co_await WaitForSeconds(1e9f); }
};
}  // namespace

static void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.tick();
}
BENCHMARK(BM_EmptyFrame);

static void BM_FrameWith1000WaitingSequences(benchmark::State& state) {
    Engine engine;
    auto* w = engine.scene().CreateObject("Waiters")->AddComponent<Waiter>();
    for (int i = 0; i < 500; ++i) {
        w->StartCoroutine(w->everyFrame());
        w->StartCoroutine(w->later());
    }
    for (auto _ : state) engine.tick();
    state.counters["sequences"] = double(engine.coroutines().activeCount());
}
BENCHMARK(BM_FrameWith1000WaitingSequences);

static void BM_FrameWith200Components(benchmark::State& state) {
    struct Idle : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    Engine engine;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine.scene().CreateObject("O");
        for (int k = 0; k < 4; ++k) o->AddComponent<Idle>();
    }
    for (auto _ : state) engine.tick();
}
BENCHMARK(BM_FrameWith200Components);
