#pragma once
// The size of the game's view in screen units (origin at the bottom-left, y
// up), as pointers report positions. The window keeps it up to date; without
// a window it stays at the default 1280 x 720.
namespace flail {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return float(width()) / float(height()); }
    static bool fullScreen();
    static void setFullScreen(bool on);

    // Engine side: the window reports its size; tests set one directly.
    static void setSize(int width, int height);
    static void resetToDefault();
};

}  // namespace flail
