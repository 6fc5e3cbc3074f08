#pragma once
// A game run as `flail --headless --autoplay --seed N --scene S` makes it,
// driven frame by frame: the benchmarks of whole fights build on it.
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace flail {
class PhysicsWorld;
class Window;
}  // namespace flail

namespace flail::bench {

// Set by `flail_bench --smoke` (CTest): scenarios run short, so every
// benchmark is exercised under the sanitizers in little time.
extern bool smoke;
// Set by `flail_bench --shots DIR`: the drawing benchmarks leave a picture of
// the frame they drew there, to compare by eye and by pixel.
extern std::string shots;

class GameRun {
public:
    // False from ok() (and a message in error()) when the scene does not load.
    GameRun(const std::string& scene, unsigned long long seed);
    ~GameRun();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    PhysicsWorld& physics() { return *physics_; }
    Window* window() { return window_; }

    void tick() { engine_->tick(); }
    // Frames until the fight is on (time running, not paused), at most `limit`.
    bool tickUntilFighting(int limit = 1200);
    static bool fighting();
    // Nobody dies from now on: every fighter's health becomes huge.
    void endlessHealth();

private:
    std::unique_ptr<Engine> engine_;
    PhysicsWorld* physics_ = nullptr;
    Window* window_ = nullptr;
    std::string error_;
};

}  // namespace flail::bench
