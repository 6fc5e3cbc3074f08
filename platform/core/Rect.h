#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
#include <algorithm>

#include "platform/core/Math.h"

namespace flail {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included on the lower and left sides, excluded on the others.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    // The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        return MinMax({std::min(x, o.x), std::min(y, o.y)}, {std::max(xMax(), o.xMax()), std::max(yMax(), o.yMax())});
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace flail
