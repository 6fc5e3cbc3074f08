// The window keeps the scene's still parts in a picture between frames: what
// it shows must be exactly what drawing everything anew shows, whatever moves.
#include <functional>

#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/render/internal/RenderDevice.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
// An arena's backdrop, soft lights and walls, a fighter moving over them and a
// spark in front; the lights are translucent, so any stale pixel shows.
const char* kArena = R"({"objects": [
    {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5,
        "backgroundColor": [0.06, 0.07, 0.1]}]},
    {"name": "Back", "components": [{"type": "SpriteRenderer", "size": [16, 9], "color": [0.09, 0.11, 0.16],
        "sortingLayerName": "Background", "sortingOrder": -10}]},
    {"name": "Light", "position": [-2, 1], "components": [{"type": "SpriteRenderer", "sprite": "circle",
        "size": [5, 5], "color": [0.35, 0.45, 0.7, 0.3], "sortingLayerName": "Background", "sortingOrder": -5}]},
    {"name": "Wall", "position": [4, 0], "rotation": 10, "components": [{"type": "SpriteRenderer", "sprite": "roundedBox",
        "size": [1, 6], "color": [0.23, 0.27, 0.38], "sortingLayerName": "Background"}]},
    {"name": "Fighter", "position": [-5, -1], "components": [{"type": "SpriteRenderer", "sprite": "capsule",
        "size": [0.8, 2], "color": [0.9, 0.3, 0.2, 0.8], "sortingLayerName": "Fighters"}]},
    {"name": "Spark", "position": [1, 1], "components": [{"type": "SpriteRenderer", "sprite": "circle",
        "size": [0.6, 0.6], "color": [1, 0.9, 0.3, 0.7], "sortingLayerName": "Effects"}]}]})";

// Compares red, green and blue and leaves alpha out. Pictures of different sizes give -1, which
// also fails a check against 0, so a size mismatch can't pass as equal.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return -1;
    int differ = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        differ += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differ;
}
}  // namespace

using StillLayerTest = UITest;

// Both windows draw one shared scene, so a change reaches them alike. Each change is followed by a
// frame in which just the fighter moves: the first frame shows whether an outdated picture is
// dropped, the next whether its replacement is right.
TEST_F(StillLayerTest, StillPartsKeptBetweenFramesLookAsDrawingEverythingAnew) {
    ProjectSettings::get().sortingLayers = {"Background", "Default", "Fighters", "Effects"};
    build(kArena);
    // A second window draws the same scene from scratch every frame.
    Window::Options options;
    options.headless = true;
    Window fresh(options);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    // Makes this window the reference. If it kept still parts too, both could show the same stale
    // pixels and still agree.
    fresh.keepStillParts(false);

    Transform& fighter = scene().Find("Fighter")->transform();
    Transform& cam = scene().Find("Cam")->transform();
    // The steps hide this object and show it again but never destroy it, so the pointers taken
    // here stay good for the whole test.
    GameObject* lightObject = scene().Find("Light");
    auto* light = lightObject->GetComponent<SpriteRenderer>();
    // A later step gives the wall order -7, which falls between Back at -10 and Light at -5 in the
    // same layer.
    auto* wall = scene().Find("Wall")->GetComponent<SpriteRenderer>();
    // What happens before each frame, besides the fighter moving on.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"still", [] {}},
        {"still again", [] {}},
        {"a light fades", [&] { light->color.a = 0.15f; }},
        {"settled", [] {}},
        {"the camera moves", [&] { cam.setPosition({0.7f, -0.3f, -10}); }},
        {"the camera stays", [] {}},
        {"the camera zooms", [&] { scene().Find("Cam")->GetComponent<Camera>()->orthographicSize = 4; }},
        {"zoomed, still", [] {}},
        {"a wall turns", [&] { scene().Find("Wall")->transform().setRotation(25); }},
        {"settled", [] {}},
        {"the wall goes behind the light", [&] { wall->sortingOrder = -7; }},
        {"settled", [] {}},
        {"the light goes out", [&] { lightObject->SetActive(false); }},
        {"settled", [] {}},
        {"the light comes back", [&] { lightObject->SetActive(true); }},
        {"settled", [] {}},
        {"the background colour changes", [&] {
             // No sprite changes in this step and the view stays put; the camera's own colour is
             // all that differs.
             scene().Find("Cam")->GetComponent<Camera>()->backgroundColor = {0.2f, 0.1f, 0.1f, 1};
         }},
        {"settled", [] {}},
        {"still", [] {}},
    };
    std::vector<unsigned char> expected;
    // `step` runs on through both loops, so the fighter keeps moving after the resize instead of
    // jumping back.
    int w = 0, h = 0, step = 0;
    for (const auto& [what, change] : steps) {
        change();
        // Frame 0 puts the fighter at x = -5, frame 1 at -4.63 and the last of the twenty steps at
        // 2.03. It moves between the two comparisons, never between the two windows' drawings of
        // one frame.
        fighter.setPosition({-5 + 0.37f * float(step++), -1, 0});
        draw();
        // Stops here on failure, as `expected` could otherwise still hold an earlier frame.
        ASSERT_TRUE(fresh.capture(expected, w, h));
        // Several steps are called "settled", so the message adds the frame number, counted from 1
        // because `step` has already moved on.
        EXPECT_EQ(differingPixels(picture, expected), 0) << what << " (frame " << step << ")";
    }
    // Settled, the still parts come from the picture: fewer batches reach the renderer.
    EXPECT_LT(window->device()->geometryCalls(), fresh.device()->geometryCalls());

    // Both windows must change together, or the size check in differingPixels would give -1.
    window->resize(1000, 700);
    fresh.resize(1000, 700);
    for (const char* what : {"resized", "resized, still", "resized, settled"}) {
        fighter.setPosition({-5 + 0.37f * float(step++), -1, 0});
        draw();
        ASSERT_TRUE(fresh.capture(expected, w, h));
        EXPECT_EQ(differingPixels(picture, expected), 0) << what;
    }
    // Equal pictures alone would not show that the resize took effect: two windows left at their
    // old size would agree as well.
    EXPECT_EQ(pictureWidth, 1000);
}
