// --input's cost in the keys it holds: N key presses at the start, let go
// over the next two seconds (120 frames). It should grow with N, not N².
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

using namespace flail;

static void BM_HeldKeysReplay(benchmark::State& state) {
    const size_t keys = size_t(state.range(0));
    std::string text = "[";
    for (size_t i = 0; i < keys; ++i)
        text += std::string(i ? "," : "") + R"({"time":0,"action":"key","key":"A","hold":)" +
                std::to_string(double(i % 120) / 60) + "}";
    text += "]";
    std::string error;
    auto script = InputScript::parse("bench.json", text, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        Input::reset();
        Engine engine;
        engine.addSubsystem(inputReplay(*script));
        for (int frame = 0; frame < 121; ++frame) engine.tick();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeldKeysReplay)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Unit(benchmark::kMillisecond)->Complexity();
