#pragma once
// Short notices near the bottom of the screen ("No video available"): shown
// for two seconds, then faded out over half a second. A new notice replaces
// the one showing.
#include <string>

namespace flail {

class RenderDevice;

class Toast {
public:
    static constexpr float kShowSeconds = 2;
    static constexpr float kFadeSeconds = 0.5f;

    static void show(std::string text);
    // The notice showing now ("" when none) and its opacity.
    static std::string current();
    static float alpha();
    static void clear();

    // Engine side: drawn on top of everything by the window.
    static void draw(RenderDevice& device, int screenWidth, int screenHeight);
};

}  // namespace flail
