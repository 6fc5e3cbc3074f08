/*
 * Solves the camera's size and position for a safe area, each axis on its own. SafeView holds the
 * area's edges as offsets from the camera per unit of orthographic size, so an edge lies in the
 * world at position + size * offset.
 */
#include "camera/Framing.h"

#include <algorithm>

namespace flail {

namespace {

// One axis of the camera: the span lo..hi of the safe area per unit of size.
struct Axis {
    float lo, hi;
    float span() const { return hi - lo; }
};

Axis axisX(const SafeView& v) { return {v.lo.x, v.hi.x}; }
Axis axisY(const SafeView& v) { return {v.lo.y, v.hi.y}; }

float hold(Axis a, float size, float boxLo, float boxHi, float at) {
    float first = boxHi - size * a.hi, last = boxLo - size * a.lo;
    // Box wider than the safe area: centre it, as clamp needs ordered bounds. Otherwise offsets
    // -1..1, size 5 and box 0..4 allow -1..5.
    if (first > last) return (boxLo + boxHi) / 2 - size * (a.lo + a.hi) / 2;
    return std::clamp(at, first, last);
}

float keep(Axis a, float size, float areaLo, float areaHi, float at) {
    // The reverse of hold: here the safe area must lie within the area, and is centred on it when
    // it is no smaller.
    if (size * a.span() >= areaHi - areaLo) return (areaLo + areaHi) / 2 - size * (a.lo + a.hi) / 2;
    return std::clamp(at, areaLo - size * a.lo, areaHi - size * a.hi);
}

}  // namespace

SafeView SafeView::of(Rect safe, Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0 || safe.width <= 0 || safe.height <= 0) return {};
    float aspect = screen.x / screen.y;
    // Maps 0..whole to -1..1. On a 1600x800 screen, x 400 gives -0.5, and the aspect makes it -1.
    auto edge = [](float at, float whole) { return 2 * at / whole - 1; };
    return {{aspect * edge(safe.x, screen.x), edge(safe.y, screen.y)},
            {aspect * edge(safe.xMax(), screen.x), edge(safe.yMax(), screen.y)}};
}

float sizeToShow(const SafeView& view, Rect box) {
    // The larger size wins, so both axes fit.
    return std::max(box.width / axisX(view).span(), box.height / axisY(view).span());
}

Vector2 placeToShow(const SafeView& view, float size, Rect box, Vector2 at) {
    return {hold(axisX(view), size, box.x, box.xMax(), at.x), hold(axisY(view), size, box.y, box.yMax(), at.y)};
}

Vector2 keptInside(const SafeView& view, float size, Rect area, Vector2 at) {
    return {keep(axisX(view), size, area.x, area.xMax(), at.x), keep(axisY(view), size, area.y, area.yMax(), at.y)};
}

Rect grownWithin(Rect box, float margin, Rect area) {
    // The margin stops at the arena's edge; the box itself, even beyond it, stays whole.
    auto low = [&](float edge, float areaEdge) { return std::min(edge, std::max(edge - margin, areaEdge)); };
    // With margin 3 and the area ending at 10, edge 8 becomes 10, while edge 12 stays 12.
    auto high = [&](float edge, float areaEdge) { return std::max(edge, std::min(edge + margin, areaEdge)); };
    return Rect::MinMax({low(box.x, area.x), low(box.y, area.y)}, {high(box.xMax(), area.xMax()), high(box.yMax(), area.yMax())});
}

}  // namespace flail
