#pragma once
// What feeds Input from the window: SDL's events, the frame's start, the
// window's size, and the gamepad support.
#include <memory>

union SDL_Event;

namespace flail {
class Subsystem;
}

namespace flail::internal {

void beginInputFrame();  // clears the per-frame edges
void handleInputEvent(const SDL_Event& event);
// The window's size in pixels: the height flips SDL's top-left y, the width
// turns SDL's normalised touch positions into pixels.
void setInputScreenSize(int width, int height);
// Opens SDL's gamepad support and the pads plugged in (not headless).
std::unique_ptr<Subsystem> gamepadSupport();

}  // namespace flail::internal
