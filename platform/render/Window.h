#pragma once
// The window and its renderer: opens a resizable, high-DPI aware window
// (default 1280 x 720; F11 toggles full screen), pumps the events into Input
// each frame, draws the world and the interface, and writes the last frame as
// a PNG for --screenshot. Headless it draws with the software renderer on
// SDL's offscreen video driver: no window and no display are needed.
// Closing the window quits the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/render/internal/StillLayer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace flail {

class Canvas;
class RenderDevice;
class Renderer;

class Window : public Subsystem {
public:
    struct Options {
        bool headless = true;
        int width = 1280, height = 720;      // window size in screen units
        std::string screenshot;              // written at the end of the run
        std::optional<long long> frames;     // the run's last frame, to capture it
        std::optional<double> seconds;
        bool paceFrames = false;             // real clock: vsync or a 60 fps cap
        // Off for `flail --headless`: nobody looks, so only a frame that
        // becomes the screenshot is drawn and the simulation runs faster.
        bool drawEveryFrame = true;
    };
    static Options optionsFrom(const CommandLine& commandLine);

    explicit Window(Options options);
    ~Window() override;

    bool ok() const { return device_ != nullptr; }
    const std::string& error() const { return error_; }

    void beginFrame() override;
    void render() override;
    void endFrame() override;
    void finish() override;

    // Draws the current scene now (outside the frame loop: tests, benchmarks).
    void renderNow();
    // Draws the current scene and reads it back: RGBA rows, top row first, in drawable pixels.
    bool capture(std::vector<unsigned char>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& file);
    // Draws the scene now and writes that frame as a PNG, never through a
    // link: a file or folder that is a link is refused.
    bool saveFrameNow(const std::string& file);
    RenderDevice* device() { return device_.get(); }
    // Resizes the window as a user would (tests).
    void resize(int width, int height);
    float pixelRatio() const { return pixelRatio_; }
    // Keep the scene's still parts in a picture between frames (on by default).
    void keepStillParts(bool on);

private:
    void updateSize();
    bool writeLastFrame(const std::function<bool(SDL_Surface*)>& write);
    void drawCanvas(Canvas& canvas);
    bool isLastFrame() const;

    Options options_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    internal::StillLayer still_;
    bool keepStill_ = true;
    std::vector<Renderer*> leading_;
    float pixelRatio_ = 1;
    bool vsync_ = false;
    bool fullScreenApplied_ = false;
    bool captureNext_ = false;
    bool ttf_ = false, image_ = false, video_ = false;
    double lastPresent_ = 0;
    std::vector<unsigned char> lastFrame_;
    int lastFrameWidth_ = 0, lastFrameHeight_ = 0;
};

}  // namespace flail
