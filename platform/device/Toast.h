#pragma once
// Short notices near the bottom of the screen ("No video available"): shown
// for two seconds, then faded out over half a second. A new notice replaces
// the one showing.
#include <string>

namespace flail {

class Toast {
public:
    static constexpr float kShowSeconds = 2;
    static constexpr float kFadeSeconds = 0.5f;

    static void show(std::string text);
    // The notice showing now ("" when none) and its opacity.
    static std::string current();
    static float alpha();
    static void clear();
};

}  // namespace flail
