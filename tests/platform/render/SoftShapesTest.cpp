// Shapes on the software renderer: cut into pixel rows with a soft rim, and
// translucent ones over a plain backdrop filled opaque with the blended colour.
#include <SDL.h>

#include <cmath>
#include <functional>

#include "platform/render/internal/FlatArea.h"
#include "platform/render/internal/SoftSpans.h"
#include "support/CameraScene.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::internal;
using namespace flail::test;

namespace {
constexpr int kGridW = 64, kGridH = 48;

// The cover of every pixel, and whether the rows agree with it: full inside
// the inner runs, none outside the outer runs.
struct Coverage {
    float total = 0;
    int disagreeing = 0;
    bool mirrored = true;  // left-right about `mirrorX`
};
Coverage coverage(const SoftSpans& spans, float mirrorX = -1) {
    Coverage c;
    std::vector<int> state(kGridW * kGridH, 0);  // 0 outside, 1 rim, 2 inside
    for (const auto& row : spans.rows()) {
        for (int x = row.outerBegin; x < row.outerEnd; ++x) state[row.y * kGridW + x] = 1;
        for (int x = row.innerBegin; x < row.innerEnd; ++x) state[row.y * kGridW + x] = 2;
    }
    for (int y = 0; y < kGridH; ++y)
        for (int x = 0; x < kGridW; ++x) {
            float cover = spans.cover(x, y);
            c.total += cover;
            int s = state[y * kGridW + x];
            c.disagreeing += (s == 2 && cover < 0.999f) || (s == 0 && cover > 1e-6f);
            if (mirrorX >= 0) {
                int mx = int(std::lround(2 * mirrorX - float(x) - 1));
                if (mx >= 0 && mx < kGridW && std::fabs(spans.cover(mx, y) - cover) > 1e-3f) c.mirrored = false;
            }
        }
    return c;
}
}  // namespace

TEST(SoftShapesSpansTest, RowsCoverTheShapesAreaWithASoftRim) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        float area;
    };
    auto turnedBox = [](float degrees) {
        std::vector<Vector2> out;
        float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
        for (Vector2 p : {Vector2{-10, -6}, Vector2{10, -6}, Vector2{10, 6}, Vector2{-10, 6}})
            out.push_back({32 + p.x * cs - p.y * sn, 24 + p.x * sn + p.y * cs});
        return out;
    };
    const Case cases[] = {
        {"box on whole pixels", {{10, 5}, {30, 5}, {30, 15}, {10, 15}}, 200},
        {"box between pixels", {{10.5f, 5.5f}, {30.5f, 5.5f}, {30.5f, 15.5f}, {10.5f, 15.5f}}, 200},
        {"box wound the other way", {{10, 5}, {10, 15}, {30, 15}, {30, 5}}, 200},
        {"box turned 30 degrees", turnedBox(30), 240},
        {"triangle", {{5, 40}, {45, 40}, {25, 10}}, 600},
    };
    SoftSpans spans;
    for (const auto& c : cases) {
        spans.build(c.outline, kGridW, kGridH);
        Coverage got = coverage(spans);
        // The rim takes as much outside the outline as it leaves inside; corners round it off a little.
        EXPECT_NEAR(got.total, c.area, 0.01f * c.area + 1) << c.what;
        EXPECT_EQ(got.disagreeing, 0) << c.what;
    }
    spans.build({{10.5f, 5.5f}, {30.5f, 5.5f}, {30.5f, 15.5f}, {10.5f, 15.5f}}, kGridW, kGridH);
    EXPECT_FLOAT_EQ(spans.cover(10, 10), 0.5f) << "half of the pixel on the left edge";
    EXPECT_FLOAT_EQ(spans.cover(20, 10), 1.f);
    EXPECT_FLOAT_EQ(spans.cover(9, 10), 0.f);
}

TEST(SoftShapesSpansTest, CirclesAreRoundAndRowsStayOnTheTarget) {
    SoftSpans spans;
    spans.buildCircle({32, 24}, 15.3f, kGridW, kGridH);
    Coverage got = coverage(spans, 32);
    EXPECT_NEAR(got.total, kPi * 15.3f * 15.3f, 2);
    EXPECT_EQ(got.disagreeing, 0);
    EXPECT_TRUE(got.mirrored);
    EXPECT_FLOAT_EQ(spans.cover(32, 24), 1.f);
    EXPECT_FLOAT_EQ(spans.cover(32 + 17, 24), 0.f);

    // Hanging over the top-left corner: no row or pixel outside the target.
    for (bool round : {true, false}) {
        if (round) spans.buildCircle({2, 3}, 20, kGridW, kGridH);
        else spans.build({{-30, -30}, {20, -30}, {20, 10}, {-30, 10}}, kGridW, kGridH);
        ASSERT_FALSE(spans.rows().empty());
        for (const auto& row : spans.rows()) {
            EXPECT_GE(row.y, 0);
            EXPECT_LT(row.y, kGridH);
            EXPECT_GE(row.outerBegin, 0);
            EXPECT_LE(row.outerEnd, kGridW);
        }
    }
    spans.buildCircle({-100, -100}, 5, kGridW, kGridH);
    EXPECT_TRUE(spans.rows().empty());
}

TEST(SoftShapesSpansTest, RingsLeaveTheirHoleUntouched) {
    SoftSpans spans;
    spans.buildRing({32, 24}, 18.2f, 14.2f, kGridW, kGridH);
    Coverage got = coverage(spans, 32);
    EXPECT_NEAR(got.total, kPi * (18.2f * 18.2f - 14.2f * 14.2f), 3);
    EXPECT_EQ(got.disagreeing, 0);
    EXPECT_TRUE(got.mirrored);
    EXPECT_FLOAT_EQ(spans.cover(32, 24), 0.f) << "the hole";
    EXPECT_FLOAT_EQ(spans.cover(32 + 16, 24), 1.f) << "the band";
    int rowsThroughTheCentre = 0;
    for (const auto& row : spans.rows()) {
        rowsThroughTheCentre += row.y == 24;
        if (row.y == 24) {
            EXPECT_TRUE(row.outerEnd <= 32 - 13 || row.outerBegin >= 32 + 13) << "touches the hole";
        }
    }
    EXPECT_EQ(rowsThroughTheCentre, 2);

    // So thin that no pixel is wholly covered: still drawn all round, soft.
    spans.buildRing({32, 24}, 10.f, 9.6f, kGridW, kGridH);
    got = coverage(spans, 32);
    EXPECT_GT(got.total, kPi * (100 - 9.6f * 9.6f));
    EXPECT_LT(got.total, 2 * kPi * 10);
    EXPECT_EQ(got.disagreeing, 0);
    for (const auto& row : spans.rows()) EXPECT_EQ(row.innerBegin, row.innerEnd);
}

TEST(SoftShapesFlatAreaTest, TouchedTilesAreNoLongerPlain) {
    FlatArea flat;
    const uint8_t grey[3] = {40, 40, 40};
    flat.reset(8, 0, 100, 50, grey, 128, 64);
    std::vector<FlatArea::Segment> parts;
    flat.split(10, 0, 120, parts);
    ASSERT_EQ(parts.size(), 3u);  // left of the plain area, the plain area, right of it
    EXPECT_FALSE(parts[0].flat);
    EXPECT_EQ(parts[0].end, 8);
    EXPECT_TRUE(parts[1].flat);
    EXPECT_EQ(parts[1].end, 100);
    EXPECT_FALSE(parts[2].flat);

    flat.touch(40, 9, 41, 11);  // one pixel wide: its whole tile is no longer known
    flat.split(10, 0, 120, parts);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[2].begin, 32);
    EXPECT_EQ(parts[2].end, 48);
    EXPECT_FALSE(parts[2].flat);
    flat.split(40, 30, 50, parts);  // another row of tiles
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].flat);
    flat.split(55, 30, 50, parts);  // below the plain area
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0].flat);
    flat.forget();
    flat.split(10, 30, 50, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0].flat);
}

// The opaque fill must give what SDL's blended fill gives, to the bit.
TEST(SoftShapesFlatAreaTest, BlendedColourIsWhatTheSoftwareRendererBlends) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    int differing = 0, tried = 0;
    for (int alpha : {1, 9, 77, 128, 200, 254})
        for (int under : {0, 22, 130, 255})
            for (int over : {0, 90, 178, 255}) {
                const uint8_t backdrop[3] = {uint8_t(under), uint8_t(255 - under), uint8_t(under / 2)};
                const uint8_t colour[3] = {uint8_t(over), uint8_t(over / 3), uint8_t(255 - over)};
                SDL_SetRenderDrawColor(renderer, backdrop[0], backdrop[1], backdrop[2], 255);
                SDL_RenderClear(renderer);
                SDL_SetRenderDrawColor(renderer, colour[0], colour[1], colour[2], Uint8(alpha));
                SDL_RenderFillRect(renderer, nullptr);
                SDL_RenderFlush(renderer);
                Uint8 r, g, b;
                SDL_GetRGB(*static_cast<Uint32*>(target->pixels), target->format, &r, &g, &b);
                uint8_t mixed[3];
                FlatArea::blend(backdrop, colour, uint8_t(alpha), mixed);
                differing += mixed[0] != r || mixed[1] != g || mixed[2] != b;
                ++tried;
            }
    EXPECT_EQ(differing, 0) << "of " << tried;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

namespace {
const char* kBackdrop = "[0.05, 0.05, 0.08]";  // a dark arena
}  // namespace

using SoftShapesTest = UITest;

// The same faint light twice over a plain backdrop; under the right one an
// invisible box (the backdrop's colour) leaves part of it blended the usual
// way: both must come out the same, pixel for pixel.
TEST_F(SoftShapesTest, TranslucentShapesOverAPlainBackdropLookAsBlended) {
    ProjectSettings::get().sortingLayers = {"Background", "Default"};
    build(sceneOver(kBackdrop, R"(
        {"name": "Back", "components": [{"type": "SpriteRenderer", "size": [40, 20], "color": [0.09, 0.11, 0.16],
            "sortingLayerName": "Background"}]},
        {"name": "Hidden", "position": [4, 0.5], "components": [{"type": "SpriteRenderer", "size": [2, 1.5],
            "color": [0.09, 0.11, 0.16], "sortingLayerName": "Background", "sortingOrder": 1}]},
        {"name": "LeftLight", "position": [-4, 0], "components": [{"type": "SpriteRenderer", "sprite": "circle",
            "size": [5, 5], "color": [0.35, 0.45, 0.7, 0.3], "sortingOrder": 1}]},
        {"name": "RightLight", "position": [4, 0], "components": [{"type": "SpriteRenderer", "sprite": "circle",
            "size": [5, 5], "color": [0.35, 0.45, 0.7, 0.3], "sortingOrder": 1}]})"));
    draw();
    // 72 units per world unit: the lights' centres are 576 apart, at (352, 360) and (928, 360).
    int differing = 0;
    for (int dy = -200; dy <= 200; ++dy)
        for (int dx = -200; dx <= 200; ++dx) differing += !pixel(352 + dx, 360 + dy).near(pixel(928 + dx, 360 + dy), 0);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(pixel(352, 360).near({43, 54, 82, 255}, 2)) << pixel(352, 360);  // 0.3 of the light
}

// What is drawn under a translucent shape shows through it: nothing may be
// taken for the plain backdrop once something covers it.
TEST_F(SoftShapesTest, TranslucentShapesBlendOverWhatIsUnderThem) {
    ProjectSettings::get().sortingLayers = {"Background", "Default", "Front"};
    struct Case {
        const char* what;
        std::string under;
    };
    const Case cases[] = {
        {"an opaque box", R"({"name": "Under", "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0]}]})"},
        {"a turned box", R"({"name": "Under", "rotation": 30, "components": [{"type": "SpriteRenderer", "size": [2, 2], "color": [1, 0, 0]}]})"},
        {"a translucent circle", R"({"name": "Under", "components": [{"type": "SpriteRenderer", "sprite": "circle", "size": [2, 2], "color": [1, 0, 0, 0.999]}]})"},
        {"a ring through the middle", R"({"name": "Under", "position": [-1.07, 0], "components": [{"type": "SpriteRenderer", "sprite": "ring", "size": [2.4, 2.4], "color": [1, 0, 0]}]})"},
    };
    build(sceneOver(kBackdrop, R"({"name": "Back", "components": [{"type": "SpriteRenderer", "size": [40, 20],
        "color": [0, 0, 0], "sortingLayerName": "Background"}]},
        {"name": "Glass", "components": [{"type": "SpriteRenderer", "sprite": "circle", "size": [3, 3],
            "color": [1, 1, 1, 0.5], "sortingLayerName": "Front"}]})"));
    for (const auto& c : cases) {
        GameObject* under = build(R"({"objects": [)" + c.under + "]}");
        draw();
        EXPECT_TRUE(pixel(640, 360).near({255, 128, 128, 255}, 2)) << c.what << ": " << pixel(640, 360);
        EXPECT_TRUE(pixel(640 + 90, 360).near({128, 128, 128, 255}, 2)) << c.what << ", beside it: " << pixel(730, 360);
        under->SetActive(false);
    }
}

// A backdrop covering the whole screen spares the screen's clear; once it
// stops covering it, nothing of the frame before may show.
TEST_F(SoftShapesTest, NothingOfTheLastFrameShowsWhereTheBackdropNoLongerCovers) {
    build(sceneOver(kBackdrop, R"({"name": "Back", "components": [{"type": "SpriteRenderer", "size": [40, 20],
        "color": [1, 0, 0]}]})"));
    auto* back = scene().Find("Back")->GetComponent<SpriteRenderer>();
    const Rgba camera{13, 13, 20, 255};
    struct Step {
        const char* what;
        std::function<void()> change;
        Rgba corner;  // the top-left corner's pixel
    };
    const Step steps[] = {
        {"covering the screen", [] {}, {255, 0, 0, 255}},
        {"moved off the corner", [&] { back->transform().setPosition({12, 0, 0}); }, camera},
        {"back over it", [&] { back->transform().setPosition({0, 0, 0}); }, {255, 0, 0, 255}},
        {"turned translucent", [&] { back->color = {0, 1, 0, 0.5f}; }, {6, 134, 10, 255}},
        {"gone", [&] { back->gameObject().SetActive(false); }, camera},
    };
    for (const auto& step : steps) {
        step.change();
        draw();
        EXPECT_TRUE(pixel(5, 715).near(step.corner, 2)) << step.what << ": " << pixel(5, 715);
    }
}
