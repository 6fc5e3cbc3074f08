/*
 * Owns the SDL window, its renderer and the drawing device, and carries one frame from events to
 * picture. beginFrame() passes events to the input and settles the window's size, render() draws
 * the world, the overlay canvases and the toast in that order, and endFrame() holds the pace when
 * vsync doesn't. Frames are read back into lastFrame_ only on request or for the screenshot; the
 * PNG writers all work from that buffer. finish() writes the screenshot at the end of the run.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Render.h"
#include "platform/render/internal/DrawOrder.h"
#include "platform/render/internal/PngFile.h"
#include "platform/render/internal/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Toast.h"
#include "platform/device/internal/ToastLayer.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/internal/CanvasOrder.h"

namespace flail {
namespace {

// The PNG of `surface`, made in memory: IMG_SavePNG reports no failed write
// to a file, and leaves a cut PNG on a full disk.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& png) {
    // A hand-made SDL stream whose write callback appends to `png`. It holds a bare pointer to the
    // vector, which must outlive the stream.
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return false;
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &png;
    out->size = [](SDL_RWops* rw) -> Sint64 {
        return Sint64(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        // Only asked where it is: the encoder writes straight through.
        if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("a PNG in memory cannot seek");
        // Writes only append, so the position is the number of bytes so far.
        return Sint64(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        // SDL expects the number of items written here, not bytes.
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 1 hands the stream to SDL_image, which closes it and so frees it through the close
    // callback. Freeing it here as well would be a double free.
    return IMG_SavePNG_RW(surface, out, 1) == 0 && !png.empty();
}

// Writes `bytes` as `file`, every write and the close checked; a file cut
// short is removed. False with SDL's error set to why.
bool writeWholeFile(const std::string& file, const std::vector<unsigned char>& bytes) {
    int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // SDL_SetError returns -1, which would convert to true; the comma makes the result false.
    if (out < 0) return SDL_SetError("%s", std::strerror(errno)), false;
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so each round goes on from `done`.
        ssize_t put = ::write(out, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so one is supplied for the message below.
        if (put == 0) errno = EIO;
        if (put <= 0) break;
        done += size_t(put);
    }
    // Saved before close(), which may overwrite errno.
    int error = done == bytes.size() ? 0 : errno;
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // the cause.
    if (::close(out) != 0 && error == 0) error = errno;
    if (error == 0) return true;
    struct stat info;
    // Only a regular file is removed, so a device or pipe named as the target stays.
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
    SDL_SetError("%s", std::strerror(error));
    return false;
}

}  // namespace

// Later sources win: the defaults, then windowSize from the project settings, then the command
// line.
Window::Options Window::optionsFrom(const CommandLine& cl) {
    Options o;
    o.headless = cl.headless;
    o.screenshot = cl.screenshot;
    o.frames = cl.frames;
    o.seconds = cl.seconds;
#ifdef __EMSCRIPTEN__
    o.paceFrames = false;  // the browser calls each frame at the display's pace; a wait would only block it
#else
    o.paceFrames = !cl.headless;
#endif
    o.drawEveryFrame = !cl.headless;
    const auto& raw = ProjectSettings::get().raw;
    if (raw.contains("rendering") && raw["rendering"].is_object()) {
        const auto& r = raw["rendering"];
        // Taken only as a pair of integers; otherwise both defaults stay. Each side has its own
        // floor, so [100, 1000] becomes 160 x 1000.
        if (r.contains("windowSize") && r["windowSize"].is_array() && r["windowSize"].size() == 2 &&
            r["windowSize"][0].is_number_integer() && r["windowSize"][1].is_number_integer()) {
            o.width = std::max(160, r["windowSize"][0].get<int>());
            o.height = std::max(90, r["windowSize"][1].get<int>());
        }
    }
    if (cl.width) o.width = *cl.width;
    if (cl.height) o.height = *cl.height;
    return o;
}

// A failure sets error_ and returns early with device_ still null, which is what ok() tests. The
// destructor then releases just what was obtained.
Window::Window(Options options) : options_(std::move(options)) {
    // Headless runs need no display: SDL's offscreen driver, unless the caller chose one.
    if (options_.headless) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The offscreen driver draws in software; loading EGL would only cost start-up time.
    if (options_.headless) SDL_setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    video_ = true;
    ttf_ = TTF_Init() == 0;
    // Not fatal: the window still opens.
    if (!ttf_) Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.headless ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow("Flail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Tries vsync first, then acceleration without it, then software. Headless goes straight to
    // software.
    if (!options_.headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        return;
    }
    // Vsync was only a request, so the renderer is asked what it got; endFrame() relies on the
    // answer.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Comes before the device, which is built with the pixel ratio found here.
    updateSize();
    device_ = std::make_unique<RenderDevice>(renderer_, pixelRatio_);
}

Window::~Window() {
    // The device draws through renderer_, so it goes first; the rest follows in reverse order of
    // creation.
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (image_) IMG_Quit();
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::resetToDefault();
}

void Window::updateSize() {
    if (!window_ || !renderer_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // Keeps the last good size. Screen::aspect() divides by the height, so a zero must not get
    // through.
    if (w <= 0 || h <= 0) return;
    // Screen units are window points; the drawable may have more pixels (high DPI).
    float ratio = pw > 0 ? float(pw) / float(w) : 1.f;
    // A window of 1280 points with 2560 pixels has ratio 2. The device takes its ratio when built,
    // so a change needs a new one, and the still picture made with the old device is dropped.
    // During construction there is no device yet to replace.
    if (ratio != pixelRatio_ && device_) {
        device_ = std::make_unique<RenderDevice>(renderer_, ratio);
        still_.reset();
    }
    pixelRatio_ = ratio;
    // Lets drawing use screen units, whatever the pixel density.
    SDL_RenderSetScale(renderer_, ratio, ratio);
    Screen::setSize(w, h);
    internal::setInputScreenSize(w, h);
}

void Window::keepStillParts(bool on) {
    keepStill_ = on;
    // Dropped whichever way the switch goes, so turning it on again starts from a fresh picture.
    still_.reset();
}

void Window::resize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, width, height);
    // Lets SDL take in the new size before it is read. The events stay queued for beginFrame().
    SDL_PumpEvents();
    updateSize();
}

namespace {
// Losing the focus counts too, so on a desktop switching to another program saves as well.
bool sentToBackground(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) return true;
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED);
}
}  // namespace

void Window::beginFrame() {
    // Comes before the events, which belong to the new input frame, and runs even when video
    // didn't start.
    internal::beginInputFrame();
    if (!video_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Engine::current().quit(0);
        } else if (sentToBackground(e)) {
            PlayerPrefs::Save();  // the system may end a game in the background without a word
        } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                  e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            updateSize();
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            still_.reset();  // the layer's picture may be gone (phones drop them in the background)
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            // Only flips the wish; it is applied after the loop. Repeats are ignored, or holding
            // the key would toggle over and over.
            Screen::setFullScreen(!Screen::fullScreen());
        }
        // Events acted on above are passed on as well, so the input also gets F11 and size
        // changes.
        internal::handleInputEvent(e);
    }
    // Compared with what was last applied, so a change made by game code through Screen takes the
    // same path as F11.
    if (window_ && Screen::fullScreen() != fullScreenApplied_) {
        fullScreenApplied_ = Screen::fullScreen();
        SDL_SetWindowFullscreen(window_, fullScreenApplied_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        updateSize();
    }
    updateSize();
}

void Window::drawCanvas(Canvas& canvas) {
    RenderDevice& device = *device_;
    std::optional<Rect> clip;
    internal::walkCanvas(canvas, [&](Graphic& g, const RectTransform::Layout& layout, const Rect* c) {
        std::optional<Rect> wanted = c ? std::optional<Rect>(*c) : std::nullopt;
        // The clip is sent only when it differs from the previous graphic's, so neighbours sharing
        // one cost no extra device call.
        if (wanted != clip) {
            clip = wanted;
            device.setClip(clip ? &*clip : nullptr);
        }
        Scene::guardedCall(g, "drawing", [&] { g.drawUI(device, layout); });
    });
    // Otherwise this canvas's clip would carry over to whatever is drawn next.
    if (clip) device.setClip(nullptr);
}

void Window::render() {
    if (!device_) return;
    bool screenshotFrame = !options_.screenshot.empty() && isLastFrame();
    // Without drawEveryFrame, only a frame that will be read back is worth drawing.
    if (!options_.drawEveryFrame && !captureNext_ && !screenshotFrame) return;
    RenderDevice& device = *device_;
    int w = Screen::width(), h = Screen::height();
    Camera* camera = Camera::main();
    device.beginFrame(camera ? camera->backgroundColor : Color::black(), w, h);
    if (camera) {
        float ppu = camera->pixelsPerUnit();
        Vector3 c = camera->transform().position();
        // Puts the camera's position at the middle of the view and turns y over, as target rows
        // run downwards. At 1280 x 720 with 72 units per world unit and the camera at the origin,
        // world (1, 1) lands at (640 + 72, 360 - 72) = (712, 288).
        device.setWorldToTarget({ppu, 0, 0, -ppu, float(w) / 2 - c.x * ppu, float(h) / 2 + c.y * ppu});
    }
    // The world: renderers and camera canvases by layer, order and creation.
    struct Item {
        // Exactly one of the two pointers is set.
        SortKey key;
        Renderer* renderer;
        Canvas* canvas;
    };
    std::vector<Item> items;
    // Without a camera no renderers are drawn, but canvases still are.
    if (camera)
        for (Renderer* r : internal::renderersInDrawOrder())
            items.push_back({{r->sortingLayerIndex(), r->sortingOrder, r->creationSerial()}, r, nullptr});
    std::vector<Canvas*> overlays;
    for (Canvas* c : internal::rootCanvasesInDrawOrder()) {
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) overlays.push_back(c);
        else items.push_back({{c->sortingLayerIndex(), c->sortingOrder, 0}, nullptr, c});
    }
    // Stable, because canvases share serial 0 and must keep their own order when layer and order
    // tie.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    size_t first = 0;
    if (camera && keepStill_) {
        // Only the renderers before the first canvas are offered to the still layer. Its result is
        // the index where the loop below takes over, so items before it must not be drawn again.
        leading_.clear();
        for (Item& item : items) {
            if (!item.renderer) break;
            leading_.push_back(item.renderer);
        }
        first = still_.draw(device, leading_, {device.worldToTarget(), camera->backgroundColor, w, h});
    }
    for (size_t i = first; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.renderer) Scene::guardedCall(*item.renderer, "drawing", [&] { item.renderer->draw(device); });
        else drawCanvas(*item.canvas);
    }
    for (Canvas* c : overlays) drawCanvas(*c);
    internal::drawToast(device, w, h);
    device.endFrame();
    // Read before presenting, since SDL leaves the back buffer's content undefined afterwards.
    if (captureNext_ || screenshotFrame)
        device.readPixels(lastFrame_, lastFrameWidth_, lastFrameHeight_);
    // Headless, nobody looks: presenting would only copy the picture around.
    if (options_.headless) SDL_RenderFlush(renderer_);
    else SDL_RenderPresent(renderer_);
}

void Window::renderNow() {
    // Lifts the headless skip for this one call, then restores the option.
    bool every = options_.drawEveryFrame;
    options_.drawEveryFrame = true;
    render();
    options_.drawEveryFrame = every;
}

// Judged while the frame is being drawn, so that it can be read back in time.
bool Window::isLastFrame() const {
    if (Engine::exists() && Engine::current().quitRequested()) return true;
    if (options_.frames && Time::frameCount() >= *options_.frames) return true;
    // The margin absorbs rounding in the summed time, which could otherwise fall just short of the
    // limit.
    if (options_.seconds && Time::unscaledTime() >= *options_.seconds - 1e-9) return true;
    return false;
}

void Window::endFrame() {
    if (!options_.paceFrames || vsync_ || !Engine::exists()) return;
    // Without vsync, hold the frame rate at 60.
    double now = Engine::current().realtimeNow();
    // If the last mark was 1.000 and it is now 1.010, about 6.7 ms are left and the delay is cut
    // to 6 ms.
    double wait = lastPresent_ + 1.0 / 60 - now;
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
    // Moves on by the schedule, not the wake-up time, so the cut fractions don't add up. A late
    // frame starts again from now and isn't followed by a rush to catch up.
    lastPresent_ = std::max(now, lastPresent_ + 1.0 / 60);
}

bool Window::capture(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!device_) return false;
    // Makes render() draw and read back even when frames are normally skipped.
    captureNext_ = true;
    render();
    captureNext_ = false;
    rgba = lastFrame_;
    width = lastFrameWidth_;
    height = lastFrameHeight_;
    return !rgba.empty();
}

bool Window::saveScreenshot(const std::string& file) {
    // A run that ended without a predicted last frame (say, quit from outside) draws it again.
    std::vector<unsigned char> scratch;
    int w = 0, h = 0;
    // Uses the frame already read back, if there is one.
    if (lastFrame_.empty() && !capture(scratch, w, h)) return false;
    // Encoded in memory first: every write of the file is checked, and a cut file is removed.
    return writeLastFrame([&](SDL_Surface* picture) {
        std::vector<unsigned char> png;
        return encodePng(picture, png) && writeWholeFile(file, png);
    });
}

bool Window::saveFrameNow(const std::string& file) {
    std::vector<unsigned char> scratch;
    int w = 0, h = 0;
    // Unlike saveScreenshot(), draws afresh even if a frame was read back earlier.
    if (!capture(scratch, w, h)) return false;
    std::string why;
    bool ok = writeLastFrame([&](SDL_Surface* picture) { return internal::writePngNoFollow(picture, file, why); });
    // `why` stays empty if no surface could be made, as the writer then never ran.
    if (!ok && !why.empty()) Log::Warning("frame not written to " + file + ": " + why);
    return ok;
}

bool Window::writeLastFrame(const std::function<bool(SDL_Surface*)>& write) {
    // Every fourth byte is alpha; setting it opaque keeps blending leftovers from showing as
    // see-through spots in the PNG.
    for (size_t i = 3; i < lastFrame_.size(); i += 4) lastFrame_[i] = 255;
    // The surface borrows lastFrame_'s memory without copying, so `write` must finish with it
    // before returning and the buffer must not change size meanwhile.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(lastFrame_.data(), lastFrameWidth_, lastFrameHeight_,
                                                              32, lastFrameWidth_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = write(surface);
    SDL_FreeSurface(surface);
    return ok;
}

void Window::finish() {
    if (options_.screenshot.empty()) return;
    if (!saveScreenshot(options_.screenshot)) {
        Log::Error("cannot write the screenshot " + options_.screenshot + ": " + SDL_GetError());
        std::fprintf(stderr, "flail: cannot write the screenshot %s: %s\n", options_.screenshot.c_str(), SDL_GetError());
        // Asks for exit code 1, so that a script running the game can tell the screenshot is
        // missing.
        Engine::current().quit(1);
    }
}

}  // namespace flail
