// The arithmetic of framing: where a screen's safe area sits in the view, the
// size that shows a box in it, and where the camera goes to hold a box there
// or to keep the safe area in the arena.
#include "camera/Framing.h"

#include <gtest/gtest.h>

using namespace flail;

namespace {

// A 16 x 9 screen whose top ninth and right quarter are covered: the safe
// area is x 0..12 and y 0..8 of it.
const Vector2 screen{16, 9};
const Rect safe{0, 0, 12, 8};

TEST(FramingTest, TheSafeAreaIsPlacedInTheViewPerUnitOfSize) {
    SafeView v = SafeView::of(safe, screen);
    float aspect = 16.f / 9;
    EXPECT_FLOAT_EQ(v.lo.x, -aspect);
    EXPECT_FLOAT_EQ(v.hi.x, aspect * 0.5f);   // three quarters across
    EXPECT_FLOAT_EQ(v.lo.y, -1);
    EXPECT_FLOAT_EQ(v.hi.y, 1 - 2.f / 9);     // a ninth down from the top
    // The whole screen is the whole view; an empty one falls back to it.
    for (SafeView whole : {SafeView::of({0, 0, 16, 9}, screen), SafeView::of({0, 0, 0, 0}, screen),
                           SafeView::of(safe, {0, 0})}) {
        EXPECT_FLOAT_EQ(whole.hi.y, 1);
        EXPECT_FLOAT_EQ(whole.lo.y, -1);
    }
}

TEST(FramingTest, TheSizeToShowABoxIsSetByItsTighterSide) {
    SafeView v = SafeView::of(safe, screen);
    float width = v.hi.x - v.lo.x, height = v.hi.y - v.lo.y;
    struct Case { Rect box; float size; };
    for (Case c : {Case{{0, 0, 10, 1}, 10 / width}, Case{{5, 5, 1, 10}, 10 / height}, Case{{0, 0, 0, 0}, 0}}) {
        EXPECT_FLOAT_EQ(sizeToShow(v, c.box), c.size) << c.box.width << " x " << c.box.height;
    }
}

TEST(FramingTest, TheCameraMovesOnlyAsFarAsItMustToHoldABox) {
    SafeView v = SafeView::of(safe, screen);
    const float size = 10;  // the safe area spans x -17.8..8.9 and y -10..7.8 of the camera
    struct Case { Rect box; Vector2 at, held; };
    for (Case c : {Case{{-5, -5, 4, 4}, {0, 0}, {0, 0}},                 // inside already: stays
                   Case{{10, 0, 2, 1}, {0, 0}, {12 - 8.888889f, 0}},    // right edge onto the box's
                   Case{{0, -20, 1, 1}, {0, 0}, {0, -10}},              // down to its bottom
                   // Wider than the safe area: centred on it.
                   Case{{-20, 0, 40, 1}, {3, 0}, {0 - size * (v.lo.x + v.hi.x) / 2, 0}}}) {
        Vector2 p = placeToShow(v, size, c.box, c.at);
        EXPECT_NEAR(p.x, c.held.x, 1e-4) << c.box.x;
        EXPECT_NEAR(p.y, c.held.y, 1e-4) << c.box.y;
    }
}

TEST(FramingTest, TheSafeAreaKeepsInsideTheAreaOrCentresOnAnAreaItOutgrows) {
    SafeView v = SafeView::of(safe, screen);
    Rect arena{-50, -30, 100, 60};
    struct Case { float size; Vector2 at, kept; };
    for (Case c : {Case{10, {0, 0}, {0, 0}},
                   Case{10, {100, 100}, {50 - 10 * v.hi.x, 30 - 10 * v.hi.y}},
                   Case{10, {-100, -100}, {-50 - 10 * v.lo.x, -30 - 10 * v.lo.y}},
                   // Larger than the arena: its middle on the arena's.
                   Case{40, {9, 7}, {-40 * (v.lo.x + v.hi.x) / 2, -40 * (v.lo.y + v.hi.y) / 2}}}) {
        Vector2 p = keptInside(v, c.size, arena, c.at);
        EXPECT_NEAR(p.x, c.kept.x, 1e-4) << c.size << " at " << c.at.x;
        EXPECT_NEAR(p.y, c.kept.y, 1e-4) << c.size << " at " << c.at.y;
    }
}

TEST(FramingTest, AMarginStopsAtTheArenaButTheBoxStaysWhole) {
    Rect arena{-50, -30, 100, 60};
    struct Case { Rect box, grown; };
    for (Case c : {Case{{0, 0, 2, 2}, {-1, -1, 4, 4}},
                   Case{{-49.5f, 28, 2, 1.5f}, {-50, 27, 3.5f, 3}},        // at a wall and the ceiling
                   Case{{55, 0, 2, 2}, {54, -1, 3, 4}}}) {                 // beyond the wall: no room past it
        Rect g = grownWithin(c.box, 1, arena);
        EXPECT_FLOAT_EQ(g.x, c.grown.x);
        EXPECT_FLOAT_EQ(g.y, c.grown.y);
        EXPECT_FLOAT_EQ(g.width, c.grown.width);
        EXPECT_FLOAT_EQ(g.height, c.grown.height);
    }
}

}  // namespace
