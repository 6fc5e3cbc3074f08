#pragma once
// The order the window draws the interface in and the pointer hits it.
#include <functional>
#include <vector>

#include "platform/ui/UILayout.h"

namespace flail {
class Graphic;
}

namespace flail::internal {

// Active root canvases, camera canvases first then overlays, each group by
// layer, order and creation.
std::vector<Canvas*> rootCanvasesInDrawOrder();
// Visits the enabled graphics of a canvas in drawing order with their layout
// and the clip rectangle in force (nullptr when none).
void walkCanvas(Canvas& canvas, const std::function<void(Graphic&, const RectTransform::Layout&, const Rect*)>& visit);

}  // namespace flail::internal
