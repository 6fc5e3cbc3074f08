// One frame of a busy fight with the software renderer at 1280 x 720: 60
// sprites (the boxes, capsules and heads of five ragdolls), 40 labels (HUD
// counters, buttons, floating hit texts) and a particle burst in flight.
// The time column is milliseconds per frame; BM_RenderFrameDrawOnly leaves out
// the frame's updates.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneBuilder.h"
#include "platform/render/Particles.h"
#include "platform/render/Window.h"
#include "platform/render/internal/RenderDevice.h"

using namespace flail;

namespace {
std::string busyScene() {
    static const char* kShapes[] = {"box", "capsule", "circle", "roundedBox"};
    std::string objects = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 6}]})";
    for (int i = 0; i < 60; ++i) {
        float x = -8 + float(i % 12) * 1.4f, y = -3 + float(i / 12) * 1.5f;
        objects += R"(, {"name": "Part", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(], "rotation": )" + std::to_string(i * 17) + R"(, "components": [{"type": "SpriteRenderer",
            "sprite": ")" + kShapes[i % 4] + R"(", "size": [0.5, 1.2], "color": [0.9, 0.3, 0.2],
            "sortingLayerName": "Fighters", "sortingOrder": )" + std::to_string(i % 5) + "}]}";
    }
    objects += R"(, {"name": "Burst", "components": [{"type": "ParticleSystem", "loop": true, "duration": 0.5,
        "count": 40, "lifetime": 1, "speed": 4, "startSize": 0.25, "endSize": 0.05,
        "startColor": [1, 0.9, 0.3], "endColor": [1, 0.4, 0, 0], "sortingLayerName": "Effects"}]})";
    std::string labels;
    for (int i = 0; i < 40; ++i) {
        float x = -560 + float(i % 8) * 160, y = -300 + float(i / 8) * 150;
        labels += std::string(i ? "," : "") + R"({"name": "Label", "components": [{"type": "RectTransform",
            "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [150, 40]},
            {"type": "Text", "text": "Label )" + std::to_string(i) + R"(", "fontSize": 24, "bold": )" +
                  (i % 2 ? "true" : "false") + R"(, "outlineWidth": )" + std::to_string(i % 3) + "}]}";
    }
    objects += R"(, {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
        "children": [)" + labels + "]}";
    return R"({"objects": [)" + objects + "]}";
}

struct RenderRig {
    Engine engine;
    Window* window = nullptr;

    RenderRig() {
        Window::Options options;  // headless: offscreen driver, software renderer
        window = engine.addSubsystem(std::make_unique<Window>(options));
        BuildResult built = SceneBuilder::buildSceneData("bench.json", busyScene(), engine.scene());
        if (!built.error.empty()) std::abort();
        engine.scene().adopt(std::move(built.objects), built.roots);
        for (int i = 0; i < 30; ++i) engine.tick();  // particles out, texts cached
    }
};

void report(benchmark::State& state, Window& window) {
    state.counters["drawCalls"] = window.device()->geometryCalls();
}
void report(benchmark::State& state, RenderRig& rig) {
    report(state, *rig.window);
    state.counters["particles"] = double(rig.engine.scene().FindObjectOfType<ParticleSystem>()->particleCount());
}
}  // namespace

static void BM_RenderFrame(benchmark::State& state) {
    RenderRig rig;
    if (!rig.window->ok()) {
        state.SkipWithError(rig.window->error().c_str());
        return;
    }
    for (auto _ : state) rig.engine.tick();
    report(state, rig);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

static void BM_RenderFrameDrawOnly(benchmark::State& state) {
    RenderRig rig;
    if (!rig.window->ok()) {
        state.SkipWithError(rig.window->error().c_str());
        return;
    }
    for (auto _ : state) rig.window->renderNow();
    report(state, rig);
}
BENCHMARK(BM_RenderFrameDrawOnly)->Unit(benchmark::kMillisecond);

// A Classic_1 fight drawn by the software renderer at 1280 x 720, as a phone
// without a GPU driver would draw it: milliseconds to draw one frame, the mean
// over the same 300 frames of the fight every run (the frame's updates run
// between the draws, untimed), so runs on a faster or busier machine measure
// the same pictures. The second one draws everything every frame, without
// the layer of still parts, for comparison. With --shots, every 30th frame is
// kept as a PNG (hit titles and bursts come and go, so one frame shows little).
static void softwareFightFrame(benchmark::State& state, bool keepStill, const char* shot) {
    const int frames = flail::bench::smoke ? 3 : 300;
    for (auto _ : state) {
        flail::bench::GameRun run("Classic_1", 1);
        if (!run.ok() || !run.window() || !run.window()->ok()) {
            state.SkipWithError(run.ok() ? "no window" : run.error().c_str());
            return;
        }
        run.window()->keepStillParts(keepStill);
        run.tick();
        run.endlessHealth();
        run.tickUntilFighting();
        for (int i = 0; i < 120; ++i) run.tick();  // into the fight
        std::chrono::steady_clock::duration drawing{};
        for (int drawn = 1; drawn <= frames; ++drawn) {
            auto t0 = std::chrono::steady_clock::now();
            run.window()->renderNow();
            drawing += std::chrono::steady_clock::now() - t0;
            if (drawn % 30 == 0 && !flail::bench::shots.empty()) {
                std::vector<unsigned char> picture;
                int w = 0, h = 0;
                if (!run.window()->capture(picture, w, h) ||
                    !run.window()->saveScreenshot(flail::bench::shots + "/" + shot + "-" + std::to_string(drawn) + ".png"))
                    state.SkipWithError("cannot keep the picture");
            }
            run.tick();
        }
        state.SetIterationTime(std::chrono::duration<double>(drawing).count() / frames);
        report(state, *run.window());
    }
}
static void BM_SoftwareFightFrame(benchmark::State& state) { softwareFightFrame(state, true, "fight"); }
BENCHMARK(BM_SoftwareFightFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
static void BM_SoftwareFightFrameDrawingEverything(benchmark::State& state) {
    softwareFightFrame(state, false, "fight-everything");
}
BENCHMARK(BM_SoftwareFightFrameDrawingEverything)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A drag-resize of the window in a Classic_1 fight: 96 steps, each a new
// size at which every label asks for its font again, one frame drawn per
// step. The counters are what the run holds afterwards: fonts open, open files
// (and of them the font files), the texts' pictures in MB (and before the
// drag) and the growth of the resident memory in MB.
namespace {
int openFiles(bool fontsOnly) {
    int n = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto target = std::filesystem::read_symlink(fd.path(), error);
        if (!error) n += !fontsOnly || target.extension() == ".ttf";
    }
    return n;
}
double residentMB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

static void BM_DragResize(benchmark::State& state) {
    const int steps = flail::bench::smoke ? 3 : 96;
    for (auto _ : state) {
        flail::bench::GameRun run("Classic_1", 1);
        if (!run.ok() || !run.window() || !run.window()->ok()) {
            state.SkipWithError(run.ok() ? "no window" : run.error().c_str());
            return;
        }
        run.tick();
        run.window()->renderNow();
        double before = residentMB();
        state.counters["textMBBefore"] = double(run.window()->device()->cachedTextBytes()) / (1 << 20);
        for (int step = 1; step <= steps; ++step) {
            run.window()->resize(1280 + 8 * step, 720 + 5 * step);
            run.tick();
            run.window()->renderNow();
        }
        state.counters["fonts"] = double(run.window()->device()->openFonts());
        state.counters["files"] = openFiles(false);
        state.counters["fontFiles"] = openFiles(true);
        state.counters["textMB"] = double(run.window()->device()->cachedTextBytes()) / (1 << 20);
        state.counters["residentGrowthMB"] = residentMB() - before;
    }
}
BENCHMARK(BM_DragResize)->Iterations(1)->Unit(benchmark::kMillisecond);
