#pragma once
// The scene's still parts kept in a picture: the leading renderers of the
// world pass that draw as they did last frame, under a view that has not
// moved, are drawn once into a layer and copied each frame after that. A
// change to one of them, the camera, the screen size or the background colour
// draws the layer again (the frame after the view settles), so drawing costs
// what moves rather than the whole screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Render.h"
#include "platform/render/internal/RenderDevice.h"

namespace flail::internal {

struct StillView {
    Affine2 worldToTarget;
    Color clear;
    int width = 0, height = 0;
    bool operator==(const StillView& o) const;
};

class StillLayer {
public:
    // Draws the first renderers of `leading` (the start of the world pass)
    // from the layer and returns how many; the caller draws the rest.
    size_t draw(RenderDevice& device, const std::vector<Renderer*>& leading, const StillView& view);
    // Forget the layer (a new device).
    void reset();

private:
    std::vector<uint64_t> held_;  // creation serials of what the layer shows, in order
    StillView heldView_, lastView_;
    bool valid_ = false, seenView_ = false;
};

}  // namespace flail::internal
