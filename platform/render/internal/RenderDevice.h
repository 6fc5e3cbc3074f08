#pragma once
// The drawing back end of the window. Collects triangles in one
// batch and hands them to SDL_RenderGeometry whenever the texture or the clip
// changes; shapes get a one-pixel feathered rim so edges stay smooth; text
// comes from its cache (see TextCache.h).
// On SDL's software renderer, shapes are filled as pixel rows instead of
// triangles (see SoftSpans.h), and translucent ones over a plain backdrop as
// opaque rows of the blended colour (see FlatArea.h).
//
// Coordinates: "target" units are the renderer's (top-left origin, y down),
// one per screen unit; the device scales them to the drawable's pixels.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/internal/FlatArea.h"
#include "platform/render/internal/SoftPixels.h"
#include "platform/render/internal/SoftSpans.h"
#include "platform/render/internal/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;

namespace flail {

// x' = a x + c y + tx,  y' = b x + d y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This mapping followed by `next`.
    Affine2 then(const Affine2& next) const;
    // Rough length scale (for choosing how many segments a curve needs).
    float scale() const;
    static Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees);
};

class RenderDevice {
public:
    RenderDevice(SDL_Renderer* renderer, float pixelRatio);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    void beginFrame(Color clear, int screenWidth, int screenHeight);
    void endFrame();  // flushes; the caller presents

    // Screen units (bottom-left, y up) to target units.
    Affine2 screenToTarget() const { return {1, 0, 0, -1, 0, float(screenHeight_)}; }
    Affine2 worldToTarget() const { return worldToTarget_; }
    void setWorldToTarget(const Affine2& m) { worldToTarget_ = m; }

    // A sprite spanning [-half, half] in local units (y up), mapped by `toTarget`.
    // `uv` selects the part of a picture to show (0..1, y down) and is used for
    // horizontal fills of shapes too: only the local area it covers is drawn.
    void drawSprite(const Sprite& sprite, const Affine2& toTarget, Vector2 half, Color color,
                    bool flipX = false, bool flipY = false, float fill = 1, bool fillFromRight = false);
    // A plain filled shape.
    void drawShape(Shape shape, const Affine2& toTarget, Vector2 half, Color color);

    // Text placed in `box` (screen units) with `align` (0..1 horizontally from
    // the left, 0..1 vertically from the top). Returns the text's size in
    // screen units (zero when the font cannot be opened).
    Vector2 drawText(std::string_view text, const TextStyle& style, const Rect& box, Vector2 align,
                     Color color, Color outlineColor);
    Vector2 measureText(std::string_view text, const TextStyle& style, float alignX);

    // Clip later drawing to a screen rectangle, or stop clipping (nullptr).
    void setClip(const Rect* screenRect);

    // Later drawing goes into a picture the size of the target, cleared to
    // `clear`, until endLayer(); drawLayer() copies it over the whole target.
    // False when the renderer cannot draw into pictures.
    bool beginLayer(Color clear);
    void endLayer();
    void drawLayer();

    // The drawn frame as RGBA rows, top row first, at the drawable's pixel size.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);

    // Batches handed to the renderer this frame (triangle batches and shapes filled as rows).
    int geometryCalls() const { return geometryCalls_; }
    size_t cachedTexts() const { return texts_.size(); }
    size_t openFonts() const { return texts_.openFonts(); }
    size_t cachedTextBytes() const { return texts_.textBytes(); }

private:
    void useTexture(SDL_Texture* texture);
    void clearIfPending();
    void attachPixels();
    void flush();
    void emitConvex(const std::vector<Vector2>& local, const Affine2& toTarget, Color color, bool rimOnly = false);
    bool fillSquareBox(const Affine2& toTarget, Vector2 half, Color color);
    bool copyCircle(const Affine2& toTarget, Vector2 half, Color color);
    void emitRing(const Affine2& toTarget, Vector2 half, Color color);
    void fillSpans(Color color);  // the shape last cut into spans_, in steps:
    void cutInsideIntoRects(bool opaque);
    void fillInside(SDL_Color colour, bool direct);
    void fillRim(SDL_Color colour, bool direct);
    void noteCovered(SDL_Color colour);
    void fillRects(const std::vector<SDL_Rect>& list, bool blend, SDL_Color colour, bool direct);
    void touch(int x0, int y0, int x1, int y1) { flat_.touch(x0, y0, x1, y1); }
    void emitQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color color);
    SDL_Texture* picture(const std::string& path);
    void evictCircles();

    SDL_Renderer* renderer_;
    float pixelRatio_;
    int screenWidth_ = 0, screenHeight_ = 0;
    Affine2 worldToTarget_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    struct CachedPicture {
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    std::unordered_map<uint64_t, CachedPicture> circles_;  // by size on the target and colour
    std::vector<Vector2> scratch_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;
    TextCache texts_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool drawingLayer_ = false;
    long long frame_ = 0;
    int geometryCalls_ = 0;
    bool software_ = false;
    bool softSpans_ = false;  // the software renderer at one pixel per target unit
    bool clipped_ = false;
    bool clearPending_ = false;
    struct { uint8_t r, g, b, a; } clearColour_{0, 0, 0, 255};
    internal::SoftSpans spans_;
    internal::SoftPixels direct_;  // the screen's pixels, when they can be written directly
    internal::FlatArea flat_, screenFlat_, layerFlat_;  // the target's, the screen's while in the layer, the layer's
    struct SpanScratch;
    std::unique_ptr<SpanScratch> spanScratch_;
};

}  // namespace flail
