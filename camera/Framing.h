#pragma once
// The arithmetic of framing with an orthographic camera: the size at which a
// world rectangle fits inside the screen's safe area, where the camera goes
// to hold it there, and where it goes to keep the safe area inside the arena.
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace flail {

// Where the safe area sits in the view, per unit of the camera's size: with
// the camera at c and of size s it spans c + s * lo to c + s * hi on each axis.
struct SafeView {
    Vector2 lo{-1, -1}, hi{1, 1};

    // A safe area of the screen (both in screen units).
    static SafeView of(Rect safe, Vector2 screen);
    // Its middle relative to the camera, per unit of size.
    Vector2 middle() const { return (lo + hi) * 0.5f; }
};

// The smallest size at which `box` fits inside the safe area.
float sizeToShow(const SafeView& view, Rect box);

// The nearest camera position to `at` at which, at `size`, `box` lies inside
// the safe area; centred on it where it does not fit.
Vector2 placeToShow(const SafeView& view, float size, Rect box, Vector2 at);

// The nearest camera position to `at` at which, at `size`, the safe area lies
// inside `area`; centred on it where the safe area is the larger.
Vector2 keptInside(const SafeView& view, float size, Rect area, Vector2 at);

// `box` grown by `margin` on every side, the margin stopping at the edges of
// `area` (the arena asks for no room beyond its walls).
Rect grownWithin(Rect box, float margin, Rect area);

}  // namespace flail
