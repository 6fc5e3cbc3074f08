/*
 * Sizes a sprite to the orthographic view through one routine, autoScale, which each callback
 * leads to. It records the screen size and zoom it fitted, and LateUpdate compares them with the
 * current ones. A fit that returns early records nothing, so it is tried again while they differ.
 */
#include "camera/BackgroundFit.h"

#include "platform/core/Coroutine.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void BackgroundFit::OnEnable() { autoScale(); }

void BackgroundFit::Start() { StartCoroutine(delayFit()); }

Task BackgroundFit::delayFit() {
    co_await WaitForSecondsRealtime(0.05f);
    autoScale();
}

void BackgroundFit::LateUpdate() {
    Camera* view = Camera::main();
    bool changed = Screen::width() != fittedW_ || Screen::height() != fittedH_ ||
                   (view && view->orthographicSize != fittedSize_);
    if (_update || changed) autoScale();
}

void BackgroundFit::autoScale() {
    auto* sprite = GetComponent<SpriteRenderer>();
    Camera* view = Camera::main();
    if (!sprite || !view) return;
    float w = sprite->size.x, h = sprite->size.y;
    int W = Screen::width(), H = Screen::height();
    // A zero-sized sprite or screen has nothing to fit: the scale stays as it was.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return;
    float s = view->orthographicSize;
    Transform& t = transform();
    // Back to 1 first, so an axis kept by noneX or noneY ends at scale 1, not at an earlier fit's
    // value.
    t.setLocalScale({1, 1, 1});
    if (!noneX) {
        Vector3 scale = t.localScale();
        // The view is 2 * s high and W / H times as wide: s 5, a 1600x800 screen and w 10 give 2.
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

using flail::BackgroundFit;
FLAIL_COMPONENT(BackgroundFit) {
    type.field("noneX", &BackgroundFit::noneX);
    type.field("noneY", &BackgroundFit::noneY);
    type.field("_update", &BackgroundFit::_update);
    type.operation("autoScale", &BackgroundFit::autoScale);
}
