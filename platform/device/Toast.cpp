/*
 * Holds a single notice as a text and the time it was shown, and works out its opacity from its
 * age whenever asked. No timer clears an old notice: its alpha just reaches 0, and then current()
 * returns nothing and drawToast draws nothing.
 */
#include "platform/device/Toast.h"
#include "platform/device/internal/ToastLayer.h"

#include <algorithm>

#include "platform/render/internal/RenderDevice.h"
#include "platform/core/Time.h"

namespace flail {
namespace {
std::string g_text;
double g_shownAt = 0;  // unscaled seconds, so a notice fades while the game is paused

double age() { return double(Time::unscaledTime()) - g_shownAt; }
}  // namespace

void Toast::show(std::string text) {
    g_text = std::move(text);
    g_shownAt = Time::unscaledTime();
}

void Toast::clear() { g_text.clear(); }

float Toast::alpha() {
    double a = age();
    // A negative age means the clock has gone back since the notice was shown; it then counts as
    // gone.
    if (g_text.empty() || a < 0 || a >= kShowSeconds + kFadeSeconds) return 0;
    if (a <= kShowSeconds) return 1;
    // At an age of 2.25 seconds this gives 1 - 0.25 / 0.5 = 0.5.
    return float(1 - (a - kShowSeconds) / kFadeSeconds);
}

std::string Toast::current() { return alpha() > 0 ? g_text : std::string(); }

void internal::drawToast(RenderDevice& device, int screenWidth, int screenHeight) {
    float a = Toast::alpha();
    if (a <= 0) return;
    float unit = float(screenHeight) / 720.f;  // the notice keeps its share of the screen
    TextStyle style;
    // On a screen 1080 high, unit is 1.5 and the text 36 pixels; on very small screens it stops
    // shrinking at 10.
    style.pixelSize = std::max(10, int(24 * unit));
    style.wrapWidth = int(float(screenWidth) * 0.7f);
    Vector2 size = device.measureText(g_text, style, 0.5f);
    if (size.x <= 0) return;
    float padX = 26 * unit, padY = 10 * unit;
    Rect box{(float(screenWidth) - size.x) / 2 - padX, 24 * unit, size.x + 2 * padX, size.y + 2 * padY};
    Affine2 m = Affine2::translation(box.center()).then(device.screenToTarget());
    device.drawShape(Shape::Capsule, m, box.size() * 0.5f, {0.08f, 0.08f, 0.1f, 0.85f * a});
    device.drawText(g_text, style, box, {0.5f, 0.5f}, {1, 1, 1, a}, Color::clear());
}

}  // namespace flail
