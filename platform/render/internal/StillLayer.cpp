#include "platform/render/internal/StillLayer.h"

#include "platform/scene/Scene.h"

namespace flail::internal {

bool StillView::operator==(const StillView& o) const {
    const Affine2 &m = worldToTarget, &n = o.worldToTarget;
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
           clear.r == o.clear.r && clear.g == o.clear.g && clear.b == o.clear.b && clear.a == o.clear.a &&
           width == o.width && height == o.height;
}

void StillLayer::reset() {
    valid_ = false;
    seenView_ = false;
    held_.clear();
}

size_t StillLayer::draw(RenderDevice& device, const std::vector<Renderer*>& leading, const StillView& view) {
    // Every renderer the layer may hold is asked each drawn frame, so "as
    // before" always means "as when the layer was drawn".
    size_t still = 0;
    while (still < leading.size() && leading[still]->drawsAsBefore()) ++still;
    bool viewSteady = seenView_ && view == lastView_;
    lastView_ = view;
    seenView_ = true;

    bool holdsThem = valid_ && view == heldView_ && held_.size() == still;
    for (size_t i = 0; holdsThem && i < still; ++i) holdsThem = held_[i] == leading[i]->creationSerial();
    if (!holdsThem) {
        valid_ = false;
        // While the view moves, or nothing is still, drawing straight to the screen is cheaper.
        if (!viewSteady || still == 0 || !device.beginLayer(view.clear)) return 0;
        held_.clear();
        for (size_t i = 0; i < still; ++i) {
            Renderer* r = leading[i];
            Scene::guardedCall(*r, "drawing", [&] { r->draw(device); });
            held_.push_back(r->creationSerial());
        }
        device.endLayer();
        heldView_ = view;
        valid_ = true;
    }
    device.drawLayer();
    return still;
}

}  // namespace flail::internal
