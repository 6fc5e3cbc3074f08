/*
 * Picks the local scale at which the sprite's size covers the orthographic view, and keeps the
 * screen size and zoom of the last completed fit. LateUpdate compares these kept values with the
 * current ones to decide on a new fit.
 */
#include "camera/BackgroundAutoScale.h"

#include "core/WaitForRealSeconds.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void BackgroundAutoScale::OnEnable() { autoScale(); }

void BackgroundAutoScale::Start() { StartCoroutine(delayFit()); }

Task BackgroundAutoScale::delayFit() {
    co_await WaitForRealSeconds(0.05f);
    autoScale();
}

void BackgroundAutoScale::LateUpdate() {
    Camera* view = Camera::main();
    // Exact float comparison works here because fittedSize_ is a plain copy of the zoom last used.
    // Without a main camera only the screen size counts.
    bool changed = Screen::width() != fittedW_ || Screen::height() != fittedH_ ||
                   (view && view->orthographicSize != fittedSize_);
    if (_update || changed) autoScale();
}

void BackgroundAutoScale::autoScale() {
    auto* sprite = GetComponent<SpriteRenderer>();
    Camera* view = Camera::main();
    if (!sprite || !view) return;
    float w = sprite->size.x, h = sprite->size.y;
    int W = Screen::width(), H = Screen::height();
    // A zero-sized sprite or screen has nothing to fit: the scale stays as it was.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return;
    float s = view->orthographicSize;
    Transform& t = transform();
    // Both axes restart at 1, so an axis excluded by noneX or noneY ends at scale 1, not at its
    // earlier scale.
    t.setLocalScale({1, 1, 1});
    if (!noneX) {
        Vector3 scale = t.localScale();
        // Zoom 5 on 1280 x 720 shows 17.78 units across, so a sprite 4 wide gets 4.44.
        scale.x = (2 * s / float(H)) * float(W) / w;
        t.setLocalScale(scale);
        xWidth = scale;
    }
    if (!noneY) {
        Vector3 scale = t.localScale();
        scale.y = 2 * s / h;
        t.setLocalScale(scale);
        yHeight = scale;
    }
    fittedW_ = W;
    fittedH_ = H;
    fittedSize_ = s;
}

}  // namespace flail

using flail::BackgroundAutoScale;
FLAIL_COMPONENT(BackgroundAutoScale) {
    type.field("noneX", &BackgroundAutoScale::noneX);
    type.field("noneY", &BackgroundAutoScale::noneY);
    type.field("_update", &BackgroundAutoScale::_update);
    type.operation("autoScale", &BackgroundAutoScale::autoScale);
}
