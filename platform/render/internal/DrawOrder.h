#pragma once
// The order the window's world pass draws the renderers in.
#include <vector>

#include "platform/render/Render.h"

namespace flail::internal {

// The active renderers in drawing order.
std::vector<Renderer*> renderersInDrawOrder();

}  // namespace flail::internal
