// World rendering: camera conversions, sorting, drawn pixels, particles, animators.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/render/internal/DrawOrder.h"
#include "platform/render/internal/RenderDevice.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UISystem.h"
#include "support/CameraScene.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
}  // namespace

// --- camera ---------------------------------------------------------------------------

struct ViewportCase {
    // Window size in pixels, set before the conversions; together with the camera's
    // orthographicSize it fixes how wide the view is.
    int screenW, screenH;
    // A point on the z = 0 plane. The camera stands at z = -10, so each case lies 10 units in
    // front of it.
    Vector3 world;
    // The expected share of the view: (0, 0) is the bottom left corner and (1, 1) the top right.
    Vector2 viewport;
};

using RenderTest = UITest;

TEST_F(RenderTest, WorldToViewportFollowsCameraSizeAndScreenAspect) {
    GameObject* cam = build(R"({"objects": [{"name": "Cam", "position": [2, 1, -10],
        "components": [{"type": "Camera", "orthographicSize": 5}]}]})");
    Camera* camera = cam->GetComponent<Camera>();
    // This camera carries no tag, so a lone untagged camera has to serve as the main one.
    ASSERT_EQ(Camera::main(), camera);
    // The view is 10 units high; its width follows the screen: 17.78 at 16:9, 22.22 at 20:9.
    const ViewportCase cases[] = {
        {1280, 720, {2, 1, 0}, {0.5f, 0.5f}},
        {1280, 720, {2 + 80.f / 9, 6, 0}, {1, 1}},
        {1280, 720, {2 - 80.f / 9, -4, 0}, {0, 0}},
        {1280, 720, {2, 3.5f, 0}, {0.5f, 0.75f}},
        {1280, 720, {-2.4444f, 1, 0}, {0.25f, 0.5f}},
        {2400, 1080, {2 + 100.f / 9, 1, 0}, {1, 0.5f}},
        {2400, 1080, {2 - 100.f / 18, -1.5f, 0}, {0.25f, 0.25f}},
    };
    // Each case runs both ways: world to viewport and back, then world to screen and back. For the
    // second case the view is 160/9 wide, so x = 0.5 + (80/9) / (160/9) = 1, and y = 0.5 + (6 - 1)
    // / 10 = 1.
    for (const auto& c : cases) {
        Screen::setSize(c.screenW, c.screenH);
        Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.screenW << "x" << c.screenH << " world " << c.world.x;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4) << c.screenW << "x" << c.screenH << " world " << c.world.y;
        EXPECT_NEAR(v.z, 10, 1e-5);  // the distance in front of the camera
        // The z passed in is the distance from the camera. 10 brings the point back to the plane
        // the case started on.
        Vector3 back = camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        Vector3 screen = camera->WorldToScreenPoint(c.world);
        // Screen points are viewport points times the window size, so 0.25 at 1280 wide is 320.
        // The tolerance is in pixels here, hence looser than the viewport one.
        EXPECT_NEAR(screen.x, c.viewport.x * float(c.screenW), 0.05);
        Vector3 fromScreen = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(fromScreen.x, c.world.x, 1e-3);
        EXPECT_NEAR(fromScreen.y, c.world.y, 1e-3);
    }
    camera->orthographicSize = 30;  // zoomed out: the same offset is nearer the centre
    Screen::setSize(1280, 720);
    // Half the height is now 30, so the view is 60 high: 0.5 + (16 - 1) / 60 = 0.75. The size is
    // read at the call, with no rebuild of the camera.
    EXPECT_NEAR(camera->WorldToViewportPoint({2, 16, 0}).y, 0.75f, 1e-5);
}

TEST_F(RenderTest, MainCameraIsTheOneTaggedMainCamera) {
    // The untagged camera is created first, so picking by creation order would give the wrong
    // answer here.
    build(R"({"objects": [{"name": "Other", "components": [{"type": "Camera"}]},
        {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "Main");
    // An inactive camera does not count even when tagged. The main camera then falls back to an
    // untagged one instead of becoming null.
    scene().Find("Main")->SetActive(false);
    EXPECT_EQ(Camera::main()->name(), "Other");
}

// --- sorting ---------------------------------------------------------------------------

TEST_F(RenderTest, RenderersSortByLayerThenOrderThenCreation) {
    // The list runs from back to front, and a position in it outweighs a renderer's sortingOrder:
    // FrontLow at -100 still comes after BackHigh at 100.
    ProjectSettings::get().sortingLayers = {"Background", "Default", "Front"};
    build(sceneWith(R"(
        {"name": "FrontLow", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Front", "sortingOrder": -100}]},
        {"name": "BackHigh", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Background", "sortingOrder": 100}]},
        {"name": "DefaultFirst", "components": [{"type": "SpriteRenderer", "sortingOrder": 3}]},
        {"name": "Unknown", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Nowhere", "sortingOrder": 3}]},
        {"name": "DefaultLow", "components": [{"type": "SpriteRenderer", "sortingOrder": -1}]},
        {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer", "sortingLayerName": "Front"}]},
        {"name": "Off", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "Burst", "components": [{"type": "ParticleSystem", "sortingLayerName": "Background"}]})"));
    std::vector<std::string> order;
    // Sprites and particle systems share one list. Burst gives no order and comes before
    // BackHigh's 100 in the same layer. Hidden (inactive object) and Off (disabled component) must
    // be left out altogether.
    for (Renderer* r : internal::renderersInDrawOrder()) order.push_back(r->name());
    // An unknown layer sorts with Default; equal keys keep creation order.
    EXPECT_EQ(order, (std::vector<std::string>{"Burst", "BackHigh", "DefaultLow", "DefaultFirst", "Unknown", "FrontLow"}));
}

TEST_F(RenderTest, LaterInDrawingOrderCoversEarlier) {
    ProjectSettings::get().sortingLayers = {"Background", "Default", "Front"};
    // Three 2x2 boxes overlapping at the centre, created top-most first.
    build(sceneWith(R"(
        {"name": "Red", "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0], "sortingLayerName": "Front"}]},
        {"name": "Green", "position": [-0.5, 0], "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [0, 1, 0], "sortingOrder": 9}]},
        {"name": "Blue", "position": [0.5, 0], "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [0, 0, 1], "sortingOrder": 2}]})"));
    draw();
    // 72 screen units per world unit; the centre is (640, 360).
    EXPECT_TRUE(pixel(640, 360).near({255, 0, 0, 255})) << pixel(640, 360);   // Front over everything
    // Green is centred at 604 and spans 532 to 676, while red starts at 568 and blue at 604, so
    // column 540 is covered by green alone.
    EXPECT_TRUE(pixel(640 - 100, 360).near({0, 255, 0, 255})) << pixel(540, 360);  // green only
    // Blue spans 604 to 748 and red ends at 712, which leaves column 730 to blue.
    EXPECT_TRUE(pixel(640 + 90, 360).near({0, 0, 255, 255})) << pixel(730, 360);   // blue only
    // Red and green both cover this point, so it checks the layer rule away from the shared centre
    // too.
    EXPECT_TRUE(pixel(640 - 60, 300).near({255, 0, 0, 255}));
    scene().Find("Red")->SetActive(false);
    draw();
    // With red gone, green and blue still overlap from 604 to 676. Blue was created later, so
    // creation order alone would put it on top.
    EXPECT_TRUE(pixel(640, 360).near({0, 255, 0, 255})) << "order 9 over order 2: " << pixel(640, 360);
    EXPECT_TRUE(pixel(20, 20).near({0, 0, 0, 255}));  // the camera's background
}

TEST_F(RenderTest, SpriteShapesColourAndScale) {
    build(sceneWith(R"(
        {"name": "Bright", "position": [-4, 0], "components": [{"type": "SpriteRenderer", "color": [3, 0.5, -1, 1]}]},
        {"name": "Ball", "position": [0, 0], "scale": 2, "components": [{"type": "SpriteRenderer", "sprite": "circle", "color": [1, 1, 1]}]},
        {"name": "Half", "position": [4, 0], "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 1, 1, 0.5]}]})"));
    draw();
    // The left sprite's centre in pixels: 640 - 4 * 72 = 352.
    int bx = 640 - 4 * 72;
    EXPECT_TRUE(pixel(bx, 360).near({255, 128, 0, 255}, 2)) << pixel(bx, 360);  // channels clamp to 0..1
    EXPECT_TRUE(pixel(bx + 40, 360).near({0, 0, 0, 255}));  // a 1-unit box ends 36 units from its centre
    // A circle of diameter 2 (scaled): its centre is drawn, its bounding box's corner is not.
    EXPECT_TRUE(pixel(640, 360).near({255, 255, 255, 255}));
    // The scaled radius is 72 pixels, so 65 to the right is still inside. Unscaled, the circle
    // would end at 36.
    EXPECT_TRUE(pixel(640 + 65, 360).near({255, 255, 255, 255}));
    // The point is about 85 pixels from the centre (60 * 1.414), outside the radius of 72 but
    // inside the 144-pixel bounding square. A box drawn in place of the circle would fail here.
    EXPECT_TRUE(pixel(640 + 60, 360 + 60).near({0, 0, 0, 255})) << pixel(700, 420);
    EXPECT_TRUE(pixel(640 + 4 * 72, 360).near({128, 128, 128, 255}, 2)) << "half alpha over black";
}

TEST_F(RenderTest, ASpritesWorldBoundsHoldItsDrawnAreaTurnedAndScaled) {
    build(sceneWith(R"(
        {"name": "Turned", "position": [2, 1], "rotation": 90, "components": [{"type": "SpriteRenderer", "size": [2, 1]}]},
        {"name": "Parent", "scale": 2, "children": [{"name": "Slanted", "position": [-1, 0], "rotation": 45,
            "components": [{"type": "SpriteRenderer", "size": [1, 1]}]}]})"));
    struct Case { const char* path; Rect bounds; };
    const float half = 2 * std::sqrt(0.5f);  // a turned square of 2: its corner's reach
    // Turned swaps its 2 by 1 size to 1 by 2 around (2, 1), giving x from 1.5 to 2.5 and y from 0
    // to 2. Slanted takes its parent's scale for both offset and size, so it is a square of 2
    // around (-2, 0), reaching 1.414 each way once turned by 45 degrees.
    for (Case c : {Case{"Turned", {1.5f, 0, 1, 2}}, Case{"Parent/Slanted", {-2 - half, -half, 2 * half, 2 * half}}}) {
        Rect r = scene().Find(c.path)->GetComponent<SpriteRenderer>()->worldBounds();
        EXPECT_NEAR(r.x, c.bounds.x, 1e-4) << c.path;
        EXPECT_NEAR(r.y, c.bounds.y, 1e-4) << c.path;
        EXPECT_NEAR(r.width, c.bounds.width, 1e-4) << c.path;
        EXPECT_NEAR(r.height, c.bounds.height, 1e-4) << c.path;
    }
    // As drawn: the turned box reaches its bounds' top and not beyond (72 pixels a unit).
    draw();
    // Picture rows count upwards like world y, so adding 1.9 * 72 to 360 looks just below the
    // box's top edge at y = 2.
    EXPECT_TRUE(pixel(640 + 2 * 72, 360 + int(1.9f * 72)).near({255, 255, 255, 255}));
    EXPECT_TRUE(pixel(640 + 2 * 72, 360 + int(2.1f * 72)).near({0, 0, 0, 255}));
    // The row is the box's own middle, y = 1. Its right edge is at 2.5, so 2.4 is drawn and 2.6 is
    // not; without the turn the box would reach x = 3 and the second check would fail.
    EXPECT_TRUE(pixel(640 + int(2.4f * 72), 360 + 72).near({255, 255, 255, 255}));
    EXPECT_TRUE(pixel(640 + int(2.6f * 72), 360 + 72).near({0, 0, 0, 255})) << "half a unit either side";
}

// Boxes and circles square to the screen may take quicker ways (filled
// rectangles, a picture of the circle, rows of pixels on the software
// renderer); the same shapes turned by a quarter or an eighth must look the same.
TEST_F(RenderTest, ShapesSquareToTheScreenLookAsTheTrianglesDrawThem) {
    // The pairs are built to cover the same area: a 1.7 by 2.3 box turned by 90 degrees is 2.3 by
    // 1.7, and a circle is unchanged by 45 degrees. The glow is translucent, so pixels blended
    // twice where triangles meet would also show as a difference.
    build(sceneWith(R"(
        {"name": "Box", "position": [-3, 2], "components": [{"type": "SpriteRenderer", "size": [2.3, 1.7], "color": [0.2, 0.6, 0.9]}]},
        {"name": "TurnedBox", "position": [3, 2], "rotation": 90, "components": [{"type": "SpriteRenderer", "size": [1.7, 2.3], "color": [0.2, 0.6, 0.9]}]},
        {"name": "Glow", "position": [-3, -2], "components": [{"type": "SpriteRenderer", "sprite": "circle", "size": [2.5, 2.5], "color": [0.9, 0.8, 0.3, 0.4]}]},
        {"name": "TurnedGlow", "position": [3, -2], "rotation": 45, "components": [{"type": "SpriteRenderer", "sprite": "circle", "size": [2.5, 2.5], "color": [0.9, 0.8, 0.3, 0.4]}]})"));
    draw();
    draw();  // a circle gets its picture once it has kept its size for a frame
    // 72 screen units per world unit: the pairs are 432 apart, rows 144 above and below the middle.
    int boxMismatches = 0, glowMismatches = 0;
    // The window reaches past both shapes (the box extends about 83 by 61 pixels from its centre,
    // the circle 90), so a shape drawn too large is caught as well as one with holes.
    for (int dy = -100; dy <= 100; ++dy)
        for (int dx = -100; dx <= 100; ++dx) {
            // The column pairs are 424 and 856. A comparison that fails adds 1 to the count, so
            // one expectation after the loop covers the 201 by 201 window.
            boxMismatches += !pixel(424 + dx, 504 + dy).near(pixel(856 + dx, 504 + dy), 1);
            // Inside and outside alike; the soft rim (radius 90) may shift by a fraction of a pixel.
            if (std::fabs(std::hypot(float(dx), float(dy)) - 90) < 2) continue;
            glowMismatches += !pixel(424 + dx, 216 + dy).near(pixel(856 + dx, 216 + dy), 2);
        }
    EXPECT_EQ(boxMismatches, 0);
    EXPECT_EQ(glowMismatches, 0);
    // Equal pairs could also mean that nothing was drawn, so the actual colours are pinned too:
    // 0.2, 0.6 and 0.9 of 255 are 51, 153 and 230.
    EXPECT_TRUE(pixel(424, 504).near({51, 153, 230, 255}, 2)) << pixel(424, 504);
    EXPECT_TRUE(pixel(424, 216).near({92, 82, 31, 255}, 3)) << pixel(424, 216);  // 0.4 of the colour over black
}

// A circle square to the screen is drawn from a picture: it must be round on
// every side, not cut flat at the top or the left of its picture.
TEST_F(RenderTest, CircleFromAPictureIsMirrorSymmetric) {
    build(sceneWith(R"(
        {"name": "Knob", "position": [-3, -2], "components": [{"type": "SpriteRenderer", "sprite": "circle", "size": [2.5, 2.5], "color": [1, 1, 1]}]})"));
    draw();
    draw();  // the picture is made once the circle has kept its size for a frame
    // Its centre (424, 216) lies between pixels: column 424 + k mirrors 423 - k, row 216 + k mirrors 215 - k.
    int leftRight = 0, topBottom = 0;
    // k walks outwards from the centre line and j along it, so each half is compared with its
    // mirror over a 200 by 200 square. A circle moved by one pixel inside its picture would leave
    // mismatches along the rim.
    for (int k = 0; k < 100; ++k)
        for (int j = -100; j < 100; ++j) {
            leftRight += !pixel(424 + k, 216 + j).near(pixel(423 - k, 216 + j), 8);
            topBottom += !pixel(424 + j, 216 + k).near(pixel(424 + j, 215 - k), 8);
        }
    EXPECT_EQ(leftRight, 0);
    EXPECT_EQ(topBottom, 0);
    // The radius is 2.5 * 72 / 2 = 90 pixels. Symmetry alone would accept a circle clipped equally
    // on opposite sides, so the edge is also located: drawn at 89 from the centre, gone at 92.
    EXPECT_TRUE(pixel(424, 216 - 89).near({255, 255, 255, 255}, 8)) << "top of the rim: " << pixel(424, 127);
    EXPECT_TRUE(pixel(424, 216 - 92).near({0, 0, 0, 255})) << pixel(424, 124);
}

// --- particles ---------------------------------------------------------------------------

TEST_F(RenderTest, ParticleBurstReportsStoppedOnceEveryParticleHasDied) {
    // With lifetimeVariation at 0 the particles of the burst die together, so the count can be
    // expected to go from 12 straight to 0.
    GameObject* o = build(R"({"objects": [{"name": "Hit", "components": [{"type": "ParticleSystem",
        "count": 12, "lifetime": 0.5, "lifetimeVariation": 0, "speed": 2}]}]})");
    auto* ps = o->GetComponent<ParticleSystem>();
    // Stopped is not the same as having no particles: a system whose burst is still due counts as
    // running. Code that recycles effects once they are stopped depends on this.
    EXPECT_FALSE(ps->isStopped());  // played on creation; the burst leaves at the next update
    frames(1);
    EXPECT_EQ(ps->particleCount(), 12u);
    EXPECT_FALSE(ps->isStopped());
    frames(28);  // 29/60 s < 0.5 s
    EXPECT_EQ(ps->particleCount(), 12u);
    // That makes 31 updates, about 0.517 s, just past the lifetime.
    frames(2);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isStopped());
    frames(30);
    EXPECT_TRUE(ps->isStopped());  // a single burst does not repeat

    // Play starts a finished system over. As after creation, the burst needs one update before
    // there are particles to count.
    ps->Play();
    frames(1);
    EXPECT_EQ(ps->particleCount(), 12u);
    // Clear drops the living particles at once, so the system is stopped without another update.
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, LoopingEmitterStopsEmittingOnStop) {
    GameObject* o = build(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem",
        "loop": true, "duration": 0.25, "count": 5, "lifetime": 0.4, "lifetimeVariation": 0}]}]})");
    auto* ps = o->GetComponent<ParticleSystem>();
    // 35 updates are about 0.58 s. The first burst dies near 0.42 s, and the other two are still
    // within their 0.4 s, hence 2 * 5 = 10.
    frames(35);  // bursts at 1/60, ~0.25 and ~0.5 s; the first has died
    EXPECT_EQ(ps->particleCount(), 10u);
    ps->Stop();
    EXPECT_FALSE(ps->isStopped());  // what is out lives on
    // Half a second outlasts the 0.4 s lifetime. It also passes the time of the next burst, near
    // 0.75 s, so a loop that had gone on emitting would still have particles out.
    frames(30);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, ParticleSystemWaitsForPlayAndReplaysWhenReactivated) {
    GameObject* o = build(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
        "playOnAwake": false, "count": 3}]}]})");
    auto* ps = o->GetComponent<ParticleSystem>();
    // Updates alone must not start it: with playOnAwake off, the system stays stopped until
    // something plays it.
    frames(2);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0u);
    // The flag is changed on a live object and takes effect at the next activation, which is why
    // the object is switched off and on below.
    ps->playOnAwake = true;
    o->SetActive(false);
    o->SetActive(true);  // pooled effects play again when brought back
    frames(1);
    EXPECT_EQ(ps->particleCount(), 3u);
}

TEST_F(RenderTest, ParticlesRepeatWithTheSameSeed) {
    // Start and end size are equal, so particles do not shrink over their life and stay large
    // enough to leave marks in the compared pictures.
    const std::string burst = sceneWith(R"({"name": "Fx", "components": [{"type": "ParticleSystem",
        "count": 40, "speed": 3, "startSize": 0.3, "endSize": 0.3}]})");
    auto run = [&](uint64_t seed) {
        // Seeding comes before the build, so random values drawn while the scene is created or
        // played follow from the seed as well.
        Random::seed(seed);
        GameObject* cam = build(burst);
        frames(20);
        draw();
        // Both objects of the scene go before the next run builds the same ones again, so one
        // run's particles do not appear in the next run's picture. The frame that follows gives
        // the destruction an update to happen in.
        Destroy(cam);
        Destroy(scene().Find("Fx"));
        frames(1);
        // The lambda returns by value, so each result is a copy of the pixels and later draws do
        // not change it.
        return picture;
    };
    auto first = run(7), again = run(7), other = run(8);
    EXPECT_TRUE(first == again);
    // A different seed has to give a different picture; otherwise the equality above would also
    // hold for a burst that ignored the seed or drew nothing.
    EXPECT_FALSE(first == other);
}

// --- animators ---------------------------------------------------------------------------

namespace {
// The scene's own pose (scale 2, alpha 0.8) differs from both keys of "pop", so a check can tell
// the initial state from an animated one. Recorder counts the "ping" events, and the clip order
// matters because the first clip plays by itself.
const char* kAnimated = R"({"objects": [{"name": "Title", "scale": [2, 2], "components": [
    {"type": "SpriteRenderer", "color": [1, 1, 1, 0.8]},
    {"type": "Recorder"},
    {"type": "Animator", "clips": [
        {"name": "pop", "keys": [{"time": 0, "scale": 0, "alpha": 0}, {"time": 0.5, "scale": 1, "alpha": 1}],
         "events": [{"time": 0.25, "operation": "ping"}]},
        {"name": "slide", "loop": true, "keys": [{"time": 0, "position": [0, 0]}, {"time": 1, "position": [10, 0]}]}]}]}]})";
}  // namespace

TEST_F(RenderTest, AnimatorPlaysItsFirstClipAndRestartsFromTheInitialState) {
    GameObject* o = build(kAnimated);
    auto* anim = o->GetComponent<Animator>();
    auto* sprite = o->GetComponent<SpriteRenderer>();
    auto* rec = o->GetComponent<Recorder>();
    EXPECT_EQ(anim->currentClip(), "pop");
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);  // the first key applies at once
    frames(18);  // 0.3 s
    // 0.3 s into a 0.5 s clip is 0.6 of the way from 0 to 1. Scale and alpha move together, and
    // the event at 0.25 s has been passed once.
    EXPECT_NEAR(o->transform().localScale().x, 0.6f, 1e-3);
    EXPECT_NEAR(sprite->color.a, 0.6f, 1e-3);
    EXPECT_EQ(rec->pings, 1);
    // 48 updates are 0.8 s, past the end. A clip that does not loop stops there and holds its last
    // key, scale 1, and does not return to the scene's 2. Its event does not fire again.
    frames(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
    EXPECT_EQ(rec->pings, 1);

    // Restart applies the first key within the call, so no frame shows the old pose before the
    // clip begins.
    anim->Restart();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);
    frames(18);
    EXPECT_NEAR(o->transform().localScale().x, 0.6f, 1e-3);
    EXPECT_EQ(rec->pings, 2);  // the event fires again on the new run

    anim->setEnabled(false);  // disabled: holds its pose
    // Had it kept running, ten more updates would have brought the scale to about 0.93.
    frames(10);
    EXPECT_NEAR(o->transform().localScale().x, 0.6f, 1e-3);

    // This works on a disabled animator, and the pose restored is the one from before the first
    // key was applied, neither the clip's start nor its end.
    anim->Rebind();  // back to the pose of the scene data
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
    anim->setEnabled(true);  // enabling plays from the start
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);
}

TEST_F(RenderTest, LoopingClipWrapsAround) {
    GameObject* o = build(kAnimated);
    auto* anim = o->GetComponent<Animator>();
    // Play replaces "pop", which had started by itself when the scene was built, and the new
    // clip's time counts from here.
    anim->Play("slide");
    frames(90);  // 1.5 s
    EXPECT_TRUE(anim->isPlaying());
    // 1.5 s wraps to 0.5 s in the one-second clip, halfway from 0 to 10. Without the wrap x would
    // have stayed at 10.
    EXPECT_NEAR(o->transform().localPosition().x, 5, 1e-2);
    anim->Play("missing");  // unknown: ignored
    EXPECT_EQ(anim->currentClip(), "slide");
}

TEST_F(RenderTest, AnimationDataErrorsAreReported) {
    // The message has to contain the bad value itself, so whoever edits the scene can search for
    // it.
    EXPECT_NE(buildError(R"({"objects": [{"name": "A", "components": [{"type": "Animator",
        "clips": [{"name": "x", "keys": [{"time": 0, "ease": "wobbly"}]}]}]}]})").find("wobbly"), std::string::npos);
    // Here a key lacks its time. The message must name the missing field, and the time is not
    // quietly taken as 0.
    EXPECT_NE(buildError(R"({"objects": [{"name": "A", "components": [{"type": "Animator",
        "clips": [{"name": "x", "keys": [{"scale": 1}]}]}]}]})").find("time"), std::string::npos);
}

// --- pictures, camera canvases, text, window size --------------------------------------------

namespace {
// A data folder of its own with a 4 x 2 picture: red on the left, blue on the right.
class RenderPictureTest : public UITest {
protected:
    // The base fixture is set up first. The asset root moves last, once the project file and the
    // picture are in place.
    void SetUp() override {
        UITest::SetUp();
        std::filesystem::create_directories(root / "sprites");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the root is used.
        std::ofstream(root / "project.json") << R"({"tags": ["Untagged"], "scenes": []})";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ABGR8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                px[y * (s->pitch / 4) + x] = x < 2 ? 0xff0000ffu : 0xffff0000u;  // ABGR: red, blue
        IMG_SavePNG(s, (root / "sprites" / "halves.png").string().c_str());
        SDL_FreeSurface(s);
        Assets::setRoot(root);
    }
    void TearDown() override {
        UITest::TearDown();
    }
    // As a member it lives until the fixture object is destroyed, which comes after TearDown, so
    // the folder object outlasts the base fixture's clean-up.
    TempFolder root{"flail-pictures"};
};
}  // namespace

TEST_F(RenderPictureTest, PicturesDrawStretchedAndFlipped) {
    build(sceneWith(R"(
        {"name": "Plain", "position": [-3, 0], "components": [{"type": "SpriteRenderer", "sprite": "halves", "size": [4, 2]}]},
        {"name": "Flipped", "position": [3, 0], "components": [{"type": "SpriteRenderer", "sprite": "halves", "size": [4, 2], "flipX": true}]})"));
    draw();
    int plain = 640 - 3 * 72, flipped = 640 + 3 * 72;
    // The 4-unit picture is 288 pixels wide, so 72 either side of its centre is the middle of each
    // colour. That keeps the samples away from the blend where two texels meet after stretching.
    EXPECT_TRUE(pixel(plain - 72, 360).near({255, 0, 0, 255}, 8)) << pixel(plain - 72, 360);
    EXPECT_TRUE(pixel(plain + 72, 360).near({0, 0, 255, 255}, 8)) << pixel(plain + 72, 360);
    EXPECT_TRUE(pixel(flipped - 72, 360).near({0, 0, 255, 255}, 8)) << pixel(flipped - 72, 360);
    EXPECT_TRUE(pixel(flipped + 72, 360).near({255, 0, 0, 255}, 8));
    // This is the size of the image file, not the drawn size; both sprites above stretch it to 4
    // by 2 world units.
    EXPECT_EQ(Sprite::named("halves").pixelSize(), (Vector2{4, 2}));
    // The circle is found by name although this data folder has no such picture.
    EXPECT_EQ(Sprite::named("circle").name(), "circle");
}

TEST_F(RenderPictureTest, MissingPicturesAreCaughtWhenTheSceneLoads) {
    // The name is checked while the scene is built, before anything is drawn, and the message must
    // repeat it.
    std::string error = buildError(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "nothing/here"}]}]})");
    EXPECT_NE(error.find("nothing/here"), std::string::npos) << error;
    // A UI Image is checked at load too, here with a name that climbs out of the picture folder.
    // Its wording is left open: the error just has to be non-empty.
    EXPECT_NE(buildError(R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "../escape"}]}]})"), "");
}

TEST_F(RenderTest, CameraCanvasSortsAmongTheWorldsRenderers) {
    // The camera canvas and a sprite share the layer "MyCanvas", so their sortingOrder decides
    // between them: 500 against 600.
    ProjectSettings::get().sortingLayers = {"Background", "Default", "MyCanvas"};
    build(sceneWith(R"(
        {"name": "Back", "components": [{"type": "SpriteRenderer", "size": [20, 20], "color": [0, 0, 1], "sortingLayerName": "Background"}]},
        {"name": "Front", "position": [3, 0], "components": [{"type": "SpriteRenderer", "size": [2, 10], "color": [0, 1, 0], "sortingLayerName": "MyCanvas", "sortingOrder": 600}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Cam",
            "sortingLayerName": "MyCanvas", "sortingOrder": 500}],
         "children": [{"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "Image", "color": [1, 0, 0]}]}]},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortingLayerName": "Background", "sortingOrder": -5}],
         "children": [{"name": "Patch", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0],
             "sizeDelta": [100, 50]}, {"type": "Image", "color": [1, 1, 1]}]}]})"));
    draw();
    // Overlay canvases come after the world and its camera canvases, whatever their order.
    EXPECT_TRUE(pixel(440, 360).near({255, 255, 255, 255})) << pixel(440, 360);
    // Patch lies over Panel here, since the panel spans 340 to 940. Hits must therefore follow the
    // drawn order, topmost first. The null check comes first because the next line dereferences
    // the result.
    ASSERT_NE(UISystem::raycast({440, 360}), nullptr);
    EXPECT_EQ(UISystem::raycast({440, 360})->name(), "Patch");
    EXPECT_EQ(UISystem::raycast({600, 360})->name(), "Panel");
    EXPECT_TRUE(pixel(640, 360).near({255, 0, 0, 255})) << "canvas over the background: " << pixel(640, 360);
    EXPECT_TRUE(pixel(640 + 3 * 72, 360).near({0, 255, 0, 255})) << "a sprite with a higher order is over the canvas";
    // The panel is 100 high, from 310 to 410, so row 200 shows the background sprite.
    EXPECT_TRUE(pixel(640, 200).near({0, 0, 255, 255}));
}

TEST_F(RenderTest, LabelsDrawOnceRenderedText) {
    GameObject* root = build(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
            {"type": "Text", "text": "WIN!", "fontSize": 120, "bold": true, "color": [1, 1, 0], "outlineWidth": 4}]}]}]})");
    auto* title = root->transform().Find("Title")->gameObject().GetComponent<Text>();
    draw();
    int yellow = 0, black = 0;
    // Every second pixel of a 400 by 200 area gives 20000 samples. The thresholds are far below
    // what is expected because the exact glyph shapes depend on the font.
    for (int x = 440; x < 840; x += 2)
        for (int y = 260; y < 460; y += 2) {
            Rgba p = pixel(x, y);
            if (p.near({255, 255, 0, 255}, 10)) ++yellow;
            if (p.near({0, 0, 0, 255}, 10)) ++black;
        }
    EXPECT_GT(yellow, 800) << "the letters";
    EXPECT_GT(black, 8000) << "the outline and the empty screen";
    size_t cached = window->device()->cachedTexts();
    draw();
    draw();
    EXPECT_EQ(window->device()->cachedTexts(), cached);  // reused, not rendered again
    title->text = "LOSE!";
    draw();
    // The new string adds one entry while the old one is still held, so the count goes up by one
    // instead of staying level.
    EXPECT_EQ(window->device()->cachedTexts(), cached + 1);
}

// A label that keeps its colours is drawn from pictures rendered in them (on
// the software renderer, tinting every copy costs several times a plain one):
// it must look as the tinted copies did, and follow a change of colour at once.
TEST_F(RenderTest, LabelsLookTheSameWhenTheirColoursAreKept) {
    GameObject* root = build(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
            {"type": "Text", "text": "WIN!", "fontSize": 120, "bold": true, "color": [1, 1, 0],
             "outlineColor": [0.2, 0.4, 1], "outlineWidth": 6}]}]}]})");
    auto* title = root->transform().Find("Title")->gameObject().GetComponent<Text>();
    auto count = [&](Rgba colour) {
        int n = 0;
        for (int x = 340; x < 940; ++x)
            for (int y = 260; y < 460; ++y) n += pixel(x, y).near(colour, 10);
        return n;
    };
    // Counts pixels whose red, green or blue moved by more than 2. Alpha is skipped, and the bytes
    // are promoted to int before subtracting, so a negative difference is handled. Both pictures
    // must have the same size.
    auto differing = [&](const std::vector<unsigned char>& before) {
        int n = 0;
        for (size_t i = 0; i + 3 < picture.size(); i += 4)
            n += std::abs(picture[i] - before[i]) > 2 || std::abs(picture[i + 1] - before[i + 1]) > 2 ||
                 std::abs(picture[i + 2] - before[i + 2]) > 2;
        return n;
    };
    draw();
    std::vector<unsigned char> first = picture;
    EXPECT_GT(count({255, 255, 0, 255}), 3000) << "the letters";
    EXPECT_GT(count({51, 102, 255, 255}), 3000) << "the outline";
    // Two more draws cover the change from tinted copies to pictures in the label's own colours,
    // whichever of the draws it falls on.
    for (const char* what : {"kept for a frame", "kept"}) {
        draw();
        EXPECT_EQ(differing(first), 0) << what;
    }
    title->color = {0, 1, 1, 1};
    title->outlineColor = {1, 0.5f, 0, 1};
    draw();
    std::vector<unsigned char> changed = picture;
    // Not one pixel of the old colour may remain in the first draw after the change, which a
    // picture kept too long would leave behind.
    EXPECT_EQ(count({255, 255, 0, 255}), 0);
    EXPECT_GT(count({0, 255, 255, 255}), 3000) << "the new colour at once";
    EXPECT_GT(count({255, 128, 0, 255}), 3000) << "the new outline at once";
    for (const char* what : {"the new colour kept for a frame", "the new colour kept"}) {
        draw();
        EXPECT_EQ(differing(changed), 0) << what;
    }
    title->color.a = 0.5f;  // fading: the kept pictures, half seen
    draw();
    EXPECT_EQ(count({0, 255, 255, 255}), 0);
    // Half of (0, 255, 255) over black is (0, 128, 128). An opaque orange outline under the
    // letters would give (128, 192, 128) instead, so the outline must not show through them.
    EXPECT_GT(count({0, 128, 128, 255}), 3000) << pixel(640, 360);
}

TEST_F(RenderTest, WindowSizeChangesReachTheScreenAndTheLayout) {
    // The scaler matches height alone, so at 720 high the scale stays 1 and the extra width
    // becomes extra canvas units.
    GameObject* cam = build(sceneWith(R"({"name": "C", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        "children": [{"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 1, 1], "raycastTarget": false}]}]})"));
    window->resize(1600, 720);  // 20:9
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_NEAR(cam->GetComponent<Camera>()->aspect(), 1600.f / 720.f, 1e-5);
    draw();
    EXPECT_EQ(pictureWidth, 1600);
    // Column 1590 does not exist in a picture 1280 wide, so this pixel shows that both the target
    // and the stretched panel have grown.
    EXPECT_TRUE(pixel(1590, 10).near({255, 255, 255, 255}));
    EXPECT_EQ(scene().Find("C/Full")->GetComponent<RectTransform>()->screenRect(), (Rect{0, 0, 1600, 720}));
}
