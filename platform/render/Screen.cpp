/*
 * Keeps the view size and full-screen flag in file-level variables shared by the whole process,
 * which the camera conversions read on each call.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace flail {
namespace {
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
int g_width = kDefaultWidth, g_height = kDefaultHeight;
bool g_fullScreen = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }
void Screen::setFullScreen(bool on) { g_fullScreen = on; }  // the window applies it at the next frame

void Screen::setSize(int width, int height) {
    // At least 1 in each direction, so a window reporting 0 x 0 cannot make aspect or the camera
    // conversions divide by zero.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::resetToDefault() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_fullScreen = false;
}

}  // namespace flail
