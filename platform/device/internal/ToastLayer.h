#pragma once
// The notice layer: the window draws the notice showing on top of everything.
namespace flail {
class RenderDevice;
}

namespace flail::internal {

void drawToast(RenderDevice& device, int screenWidth, int screenHeight);

}  // namespace flail::internal
