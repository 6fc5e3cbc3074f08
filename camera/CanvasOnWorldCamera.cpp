/*
 * On start, gives the object's Canvas the main camera and its sorting; the tag "Canvas" puts it at
 * 499, one below the others.
 */
#include "camera/CanvasOnWorldCamera.h"

#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

void CanvasOnWorldCamera::Start() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    canvas->worldCamera = Camera::main();
    canvas->sortingLayerName = "MyCanvas";
    canvas->sortingOrder = CompareTag("Canvas") ? 499 : 500;
}

}  // namespace flail

using flail::CanvasOnWorldCamera;
FLAIL_COMPONENT(CanvasOnWorldCamera) {}
