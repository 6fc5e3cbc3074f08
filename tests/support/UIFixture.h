#pragma once
// An engine with the game's window (headless: offscreen driver, software
// renderer, 1280 x 720), interface input and tweens, plus helpers that touch
// the screen through Input the way fingers do, one frame per step.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

namespace flail::test {

struct Rgba {
    int r, g, b, a;
    bool near(const Rgba& o, int tolerance = 3) const;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

class UITest : public EngineTest {
protected:
    void SetUp() override;

    // Finger `id` goes down, moves, goes up; each call runs one frame.
    void down(long long id, Vector2 at) { Input::pointerDown(id, at); frames(1); }
    void moveTo(long long id, Vector2 at) { Input::pointerMove(id, at); frames(1); }
    void up(long long id, Vector2 at) { Input::pointerMove(id, at); frames(1); Input::pointerUp(id, at); frames(1); }
    void tap(Vector2 at, long long id = 1) { down(id, at); up(id, at); }

    // Renders the scene now; then pixel(x, y) reads the picture with y from the bottom.
    void draw();
    Rgba pixel(int x, int yFromBottom) const;

    Window* window = nullptr;
    std::vector<unsigned char> picture;
    int pictureWidth = 0, pictureHeight = 0;
};

}  // namespace flail::test
