/*
 * Adds a headless window and the interface and tween subsystems to the engine, then reads colours
 * back from captured frames. A test calls draw() to fill the shared picture, and pixel() looks up
 * single points in it until the next draw().
 */
#include "support/UIFixture.h"

#include <ostream>

#include "platform/anim/Tween.h"
#include "platform/anim/internal/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace flail::test {

bool Rgba::near(const Rgba& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

void UITest::SetUp() {
    EngineTest::SetUp();
    Window::Options options;
    options.headless = true;
    window = engine->addSubsystem(std::make_unique<Window>(options));
    ASSERT_TRUE(window->ok()) << window->error();
    engine->addSubsystem(std::make_unique<UISystem>());
    engine->addSubsystem(std::make_unique<TweenSystem>());
}

void UITest::draw() { ASSERT_TRUE(window->capture(picture, pictureWidth, pictureHeight)); }

Rgba UITest::pixel(int x, int yFromBottom) const {
    // The picture's first row is the top one: at height 720, yFromBottom 0 reads row 719.
    int y = pictureHeight - 1 - yFromBottom;
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) return {-1, -1, -1, -1};
    const unsigned char* p = &picture[(size_t(y) * size_t(pictureWidth) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace flail::test
