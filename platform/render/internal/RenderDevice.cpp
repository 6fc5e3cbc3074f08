#include "platform/render/internal/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Project.h"

namespace flail {
namespace {
constexpr float kFeather = 0.5f;       // half the width of the soft rim, in target units
constexpr long long kCircleKeepFrames = 300;  // a circle picture not drawn for this long is forgotten
// Circles at least this wide on the target are drawn from a picture of a
// circle: filling large translucent triangles is what costs most in software.
constexpr float kPictureCircleFrom = 48, kPictureCircleUpTo = 2048;
// Rim pixels are drawn in batches of one shade: this many steps from clear to solid.
constexpr int kRimShades = 16;
constexpr float kRingInner = 0.78f;  // a ring's hole, as a share of its radius

// Mirroring passes this test, a quarter turn does not: only the terms that mix x and y have to
// vanish.
bool axisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// An alphaScale of 0 keeps the hue and clears only the alpha, so a rim fades out in its own colour
// instead of towards black.
SDL_Color toSdl(Color c, float alphaScale = 1) {
    auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alphaScale)};
}

// A radius of 40 gives 30 segments; small shapes stay at 10 and the count stops growing at a
// radius of 96.
int segmentsFor(float radiusInTarget) {
    return std::clamp(int(radiusInTarget * 0.75f), 10, 72);
}

// Both ends are included, so an arc adds steps + 1 points. Straight sides need no points of their
// own: they arise between the end of one arc and the start of the next.
void arc(std::vector<Vector2>& out, Vector2 centre, Vector2 radius, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * kDeg2Rad;
        out.push_back({centre.x + radius.x * std::cos(a), centre.y + radius.y * std::sin(a)});
    }
}

// Outline of a convex shape, counter-clockwise in local units (y up).
void outline(Shape shape, Vector2 h, float targetScale, std::vector<Vector2>& out) {
    // h is half the size. targetScale affects only how many points a curve gets, never where the
    // shape lies.
    out.clear();
    float r = std::min(h.x, h.y);
    switch (shape) {
        case Shape::Circle:
        case Shape::Ring: {
            // A multiple of four keeps the outline mirror symmetric across both axes.
            int n = (segmentsFor(std::max(h.x, h.y) * targetScale) + 3) / 4 * 4;
            // A radius of 40 asks for 30 segments, which the rounding above raises to 32.
            for (int i = 0; i < n; ++i) {
                float a = 2 * kPi * float(i) / float(n);
                out.push_back({h.x * std::cos(a), h.y * std::sin(a)});
            }
            return;
        }
        case Shape::RoundedBox: {
            // At 0.35 of the shorter half side, two corners take up at most 35 percent of a side,
            // so they never meet.
            float cr = r * 0.35f;
            int steps = std::max(2, segmentsFor(cr * targetScale) / 4);
            arc(out, {h.x - cr, -h.y + cr}, {cr, cr}, -90, 0, steps);
            arc(out, {h.x - cr, h.y - cr}, {cr, cr}, 0, 90, steps);
            arc(out, {-h.x + cr, h.y - cr}, {cr, cr}, 90, 180, steps);
            arc(out, {-h.x + cr, -h.y + cr}, {cr, cr}, 180, 270, steps);
            return;
        }
        case Shape::Capsule: {
            int steps = std::max(3, segmentsFor(r * targetScale) / 2);
            // The caps sit at the ends of the longer axis. With equal sides both centres fall
            // together and the outline is a circle in which two points occur twice; edgeNormal()
            // copes with those.
            if (h.x >= h.y) {
                arc(out, {h.x - r, 0}, {r, r}, -90, 90, steps);
                arc(out, {-h.x + r, 0}, {r, r}, 90, 270, steps);
            } else {
                arc(out, {0, h.y - r}, {r, r}, 0, 180, steps);
                arc(out, {0, -h.y + r}, {r, r}, 180, 360, steps);
            }
            return;
        }
        case Shape::Box:
        case Shape::Picture:
            out = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            return;
    }
}

// Unit normals of the edges into and out of point i, pointing away from the inside.
Vector2 edgeNormal(Vector2 from, Vector2 to, float orientation) {
    Vector2 e = to - from;
    float len = e.magnitude();
    // Repeated points make edges without a direction. The zero vector tells emitConvex() to use
    // the neighbouring edge's normal.
    if (len < 1e-5f) return {};
    // Turned this way the normal points outwards when the signed area is positive. A mapping that
    // flips y makes the area negative, and orientation turns the normal back.
    return Vector2{e.y, -e.x} * (orientation / len);
}
}  // namespace

// --- Affine2 -------------------------------------------------------------------

Affine2 Affine2::then(const Affine2& n) const {
    // This mapping is applied first and n second, so order matters: moving by (1, 0) and then
    // doubling gives tx = 2, while doubling first gives tx = 1.
    return {n.a * a + n.c * b, n.b * a + n.d * b, n.a * c + n.c * d, n.b * c + n.d * d,
            n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

// The square root of the change in area, a mean for uneven scaling: 4 by 1 gives 2. Mirroring does
// not make it negative.
float Affine2::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine2 Affine2::rotation(float degrees) {
    float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
    return {cs, sn, -sn, cs, 0, 0};
}

// --- device ------------------------------------------------------------------------

struct RenderDevice::SpanScratch {
    // Kept between calls so that drawing a shape need not allocate anew. rim has one list for each
    // shade, and its first list stays empty because clear pixels are skipped.
    std::vector<SDL_Rect> solid, flat, blended;
    std::vector<internal::FlatArea::Segment> segments;
    std::array<std::vector<SDL_Point>, kRimShades + 1> rim;
};

namespace {
bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, float pixelRatio)
    : renderer_(renderer),
      pixelRatio_(pixelRatio),
      texts_(renderer, pixelRatio, softwareRenderer(renderer)),
      spanScratch_(std::make_unique<SpanScratch>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = softwareRenderer(renderer_);
    // Rows are cut in target units: only where those are pixels.
    softSpans_ = software_ && pixelRatio_ == 1;
}

RenderDevice::~RenderDevice() {
    if (layer_) SDL_DestroyTexture(layer_);
    for (auto& [key, c] : circles_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [path, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
}

void RenderDevice::beginFrame(Color clear, int screenWidth, int screenHeight) {
    ++frame_;
    texts_.nextFrame();
    geometryCalls_ = 0;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = toSdl(clear);
    // Cleared when first drawn over: a backdrop or a still layer covering the whole screen makes it needless.
    clearColour_ = {c.r, c.g, c.b, 255};
    clearPending_ = true;
    clipped_ = false;
    const uint8_t rgb[3] = {c.r, c.g, c.b};
    if (softSpans_) flat_.reset(0, 0, screenWidth, screenHeight, rgb, screenWidth, screenHeight);
    attachPixels();
    if (frame_ % 60 == 0) evictCircles();
}

// The software renderer draws the window straight into the window's surface:
// when that holds 32-bit RGB pixels one per target unit, shapes are written
// into it directly.
void RenderDevice::attachPixels() {
    direct_.detach();
    // With a render target set, drawing goes to a texture and the window's surface would be the
    // wrong place to write.
    if (!softSpans_ || SDL_GetRenderTarget(renderer_)) return;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    int w = 0, h = 0;
    // All three sizes must agree, so that a target unit is one pixel and no write lands outside. A
    // surface that needs locking is left to SDL.
    if (!surface || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || surface->w != w || surface->h != h ||
        w != screenWidth_ || h != screenHeight_ || SDL_MUSTLOCK(surface))
        return;
    Uint32 format = surface->format->format;
    // Both formats hold red, green and blue in the same bits and differ only in whether the top
    // byte is alpha, which the last argument below passes on.
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return;
    direct_.attach(surface->pixels, surface->pitch, w, h, format == SDL_PIXELFORMAT_ARGB8888);
}

void RenderDevice::clearIfPending() {
    // Inside a layer the clear stays owed, as the target is then a texture that beginLayer() has
    // cleared itself. SDL_RenderClear ignores the clip, so a clear settled late still reaches the
    // whole screen.
    if (!clearPending_ || drawingLayer_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, 255);
    SDL_RenderClear(renderer_);
}

void RenderDevice::endFrame() {
    flush();
    // A frame in which nothing was drawn gets its background here.
    clearIfPending();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::useTexture(SDL_Texture* texture) {
    if (texture != texture_) {
        // One geometry call takes one texture, so a change ends the batch. Plain colours count as
        // the null texture: shapes in a row share a batch, and text between them splits it.
        flush();
        texture_ = texture;
    }
}

void RenderDevice::flush() {
    if (!indices_.empty() && flat_.known()) {
        float x0 = vertices_[0].position.x, x1 = x0, y0 = vertices_[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : vertices_) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        // Marks the box around the whole batch with a pixel to spare: vertices from 10.4 to 20.2
        // mark 9 up to 22. Two shapes far apart also mark what lies between them, which costs
        // speed but never a wrong colour, since marked pixels are blended as usual.
        touch(int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1);
    }
    if (!indices_.empty()) {
        clearIfPending();
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        ++geometryCalls_;
    }
    // Emptied together, because indices count from the start of vertices_.
    vertices_.clear();
    indices_.clear();
}

void RenderDevice::setClip(const Rect* r) {
    // Triangles already gathered belong to the old clip and must be drawn under it.
    flush();
    clipped_ = r != nullptr;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        direct_.unclip();
        return;
    }
    int x0 = int(std::floor(r->x)), x1 = int(std::ceil(r->xMax()));
    // Rect has y upwards, SDL downwards: on a screen 720 high, y from 100 to 300 becomes rows 420
    // to 620. Rounding goes outwards, so pixels partly inside stay visible.
    int top = int(std::floor(float(screenHeight_) - r->yMax())), bottom = int(std::ceil(float(screenHeight_) - r->y));
    SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
    direct_.clip(clip.x, clip.y, clip.x + clip.w, clip.y + clip.h);
}

void RenderDevice::emitConvex(const std::vector<Vector2>& local, const Affine2& m, Color color, bool rimOnly) {
    size_t n = local.size();
    if (n < 3) return;
    useTexture(nullptr);
    // Overwrites scratch_, which is why callers that built their outline there hand over a copy.
    auto& pts = scratch_;
    pts.resize(n);
    float area = 0;
    Vector2 centre;
    for (size_t i = 0; i < n; ++i) {
        pts[i] = m.apply(local[i]);
        centre += pts[i];
    }
    for (size_t i = 0; i < n; ++i) {
        const Vector2 &p = pts[i], &q = pts[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    // The sum is twice the signed area. A shape squashed to a line has no inside and no usable
    // orientation, so nothing is drawn.
    if (std::fabs(area) < 1e-6f) return;
    centre = centre / float(n);
    float orientation = area > 0 ? 1.f : -1.f;
    SDL_Color solid = toSdl(color), clear = toSdl(color, 0);
    int base = int(vertices_.size());
    vertices_.push_back({{centre.x, centre.y}, solid, {0, 0}});
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
        Vector2 n0 = edgeNormal(prev, p, orientation), n1 = edgeNormal(p, next, orientation);
        // A repeated point leaves one of its two edges without a normal; borrowing the other keeps
        // the corner's direction defined.
        if (n0 == Vector2{}) n0 = n1;
        if (n1 == Vector2{}) n1 = n0;
        Vector2 sum = n0 + n1;
        Vector2 miter = sum.normalized();
        float cosHalf = Vector2::Dot(miter, n0);
        // Lengthened so that both edges move by the full half unit: at a right angle cosHalf is
        // about 0.71 and the corner moves 1.41 times as far. The floor of 0.35 limits this to less
        // than three times, or sharp corners would grow spikes.
        miter = miter * (1.f / std::max(cosHalf, 0.35f));
        Vector2 inner = p - miter * kFeather, outer = p + miter * kFeather;
        vertices_.push_back({{inner.x, inner.y}, solid, {0, 0}});
        vertices_.push_back({{outer.x, outer.y}, clear, {0, 0}});
    }
    for (size_t i = 0; i < n; ++i) {
        // After the centre at base, each corner has two vertices, its solid inner one and then its
        // clear outer one, so corner i starts at base + 1 + 2 * i.
        int in0 = base + 1 + int(i) * 2, out0 = in0 + 1;
        int in1 = base + 1 + int((i + 1) % n) * 2, out1 = in1 + 1;
        // Without rimOnly each edge also gets a triangle from the centre. The centre vertex is
        // stored in both cases, so the numbering stays the same.
        if (rimOnly) indices_.insert(indices_.end(), {in0, out0, out1, in0, out1, in1});
        else indices_.insert(indices_.end(), {base, in0, in1, in0, out0, out1, in0, out1, in1});
    }
}

void RenderDevice::emitRing(const Affine2& m, Vector2 half, Color color) {
    useTexture(nullptr);
    outline(Shape::Ring, half, m.scale(), scratch_);
    std::vector<Vector2> unit = scratch_;
    size_t n = unit.size();
    SDL_Color solid = toSdl(color), clear = toSdl(color, 0);
    Vector2 centre = m.apply({0, 0});
    int base = int(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        // For a radius of 50 the hole's edge lies at 39. Both edges are softened along the line
        // from the centre, half a unit to either side.
        Vector2 outerP = m.apply(unit[i]), innerP = m.apply(unit[i] * kRingInner);
        Vector2 dirOut = (outerP - centre).normalized(), dirIn = (innerP - centre).normalized();
        Vector2 ring[4] = {outerP + dirOut * kFeather, outerP - dirOut * kFeather, innerP + dirIn * kFeather,
                           innerP - dirIn * kFeather};
        SDL_Color colours[4] = {clear, solid, solid, clear};
        for (int k = 0; k < 4; ++k) vertices_.push_back({{ring[k].x, ring[k].y}, colours[k], {0, 0}});
    }
    // The four vertices of a direction run from outside to inside as clear, solid, solid, clear.
    // Joined to the next direction they form three bands: the outer rim, the body and the inner
    // rim.
    for (size_t i = 0; i < n; ++i) {
        int a = base + int(i) * 4, b = base + int((i + 1) % n) * 4;
        for (int k = 0; k < 3; ++k)
            indices_.insert(indices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
}

void RenderDevice::emitQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color color) {
    useTexture(texture);
    SDL_Color c = toSdl(color);
    int base = int(vertices_.size());
    for (int k = 0; k < 4; ++k) vertices_.push_back({{corners[k].x, corners[k].y}, c, {uv[k].x, uv[k].y}});
    // Two triangles that share the diagonal from corner 0 to corner 2. A quad gets no soft rim;
    // its edges are as soft as the picture's own alpha.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// An opaque box square to the target: the pixels inside its rim are filled as
// one rectangle (a plain memory fill in software), only the rim is triangles.
bool RenderDevice::fillSquareBox(const Affine2& m, Vector2 half, Color color) {
    Vector2 p = m.apply(-half), q = m.apply(half);
    float x0 = std::min(p.x, q.x) + kFeather, x1 = std::max(p.x, q.x) - kFeather;
    float y0 = std::min(p.y, q.y) + kFeather, y1 = std::max(p.y, q.y) - kFeather;
    // The pixels the triangles would cover: software drawing cuts their corners
    // to whole target units and fills the pixels whose centres lie inside.
    int left = int(x0), right = int(x1) - 1, top = int(y0), bottom = int(y1) - 1;
    // Too thin to hold a whole pixel inside its rims. Nothing has been drawn or flushed yet, so
    // the caller can fall back to triangles.
    if (right < left || bottom < top) return false;
    flush();
    SDL_Color c = toSdl(color);
    // An opaque colour needs no blending, so the fill just overwrites. Blending is switched back
    // on below, before the rim's translucent triangles are drawn.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // A box from 10 to 20 has its inner edges at 10.5 and 19.5, which gives left 10, right 18 and
    // a width of 9. The rim's triangles cover what remains.
    SDL_Rect inside{left, top, right - left + 1, bottom - top + 1};
    clearIfPending();
    SDL_RenderFillRect(renderer_, &inside);
    touch(left, top, right + 1, bottom + 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    outline(Shape::Box, half, m.scale(), scratch_);
    std::vector<Vector2> local = scratch_;
    emitConvex(local, m, color, true);
    return true;
}

// A large circle or ellipse square to the target, from a picture of it in its
// colour at its size on the target, made once and kept while it is used: one
// blended copy instead of a fan of large translucent triangles.
bool RenderDevice::copyCircle(const Affine2& m, Vector2 half, Color color) {
    Vector2 p = m.apply(-half), q = m.apply(half);
    float w = std::fabs(q.x - p.x), h = std::fabs(q.y - p.y);
    // Small circles cost little as triangles, and very large ones would need huge textures.
    if (std::max(w, h) < kPictureCircleFrom || std::max(w, h) > kPictureCircleUpTo) return false;
    int pw = int(std::lround(w)), ph = int(std::lround(h));
    SDL_Color c = toSdl(color);
    // The size limit keeps width and height within 16 bits each, so every size and colour has a
    // key of its own.
    uint64_t key = uint64_t(pw) << 48 | uint64_t(ph) << 32 | uint64_t(c.r) << 24 | uint64_t(c.g) << 16 |
                   uint64_t(c.b) << 8 | c.a;
    // The first sight of a circle creates an entry without a texture. Its lastUsed is what lets
    // the next frame see that the circle has stayed the same.
    CachedPicture& cached = circles_[key];
    if (!cached.texture) {
        // Only a circle that keeps its size and colour from one frame to the
        // next gets a picture; one that grows or fades is drawn as triangles.
        // What goes into the layer stands still by definition.
        bool seenLastFrame = cached.lastUsed == frame_ - 1 || drawingLayer_;
        cached.lastUsed = frame_;
        if (!seenLastFrame) return false;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        float rx = float(pw) / 2, ry = float(ph) / 2, rim = std::min(rx, ry);
        Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
        for (int y = 0; y < ph; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < pw; ++x) {
                // Measured from the pixel's centre: from its corner the rim
                // spills off the top and left of the picture and is cut flat.
                float d = std::hypot((float(x) + 0.5f - rx) / rx, (float(y) + 0.5f - ry) / ry);
                // d is 1 on the edge itself. For a circle of radius 50 that gives a cover of 0.5,
                // half a pixel further in gives 1 and half a pixel further out gives 0, so the
                // edge is about one pixel soft.
                float cover = std::clamp((1 - d) * rim + 0.5f, 0.f, 1.f);
                row[x] = Uint32(std::lround(cover * float(c.a))) << 24 | rgb;
            }
        }
        cached.texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        // Dropping the entry makes the circle start over as unseen; until then it is drawn as
        // triangles.
        if (!cached.texture) {
            circles_.erase(key);
            return false;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    cached.lastUsed = frame_;
    // Only now is the copy certain. Flushing sooner would split the batch even when the circle
    // goes back to triangles.
    flush();
    // The corner is rounded to whole units like the size, so a slowly moving circle advances in
    // steps of one unit.
    SDL_Rect box{int(std::lround(std::min(p.x, q.x))), int(std::lround(std::min(p.y, q.y))), pw, ph};
    clearIfPending();
    SDL_RenderCopy(renderer_, cached.texture, nullptr, &box);
    touch(box.x, box.y, box.x + box.w, box.y + box.h);
    return true;
}

void RenderDevice::drawShape(Shape shape, const Affine2& m, Vector2 half, Color color) {
    if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
    // A circle or ring kept round by the mapping (turned, evenly scaled) is cut from the curve itself.
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Three tests: equal half sizes, axes of the mapping equally long, and those axes at right
    // angles, their dot product being near zero. The tolerances grow with the sizes, so large and
    // small shapes are judged alike.
    bool round = std::fabs(half.x - half.y) <= 1e-4f * half.x && std::fabs(sx - sy) <= 1e-4f * sx &&
                 std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * sx * sy;
    // A ring has a hole and is not convex, so neither the outline's rows nor emitConvex() can draw
    // it. Only a round ring has rows of its own.
    if (shape == Shape::Ring && !(softSpans_ && round)) {
        emitRing(m, half, color);
        return;
    }
    if (softSpans_) {
        // The rows are drawn past the batch, so earlier triangles have to be sent first to stay
        // underneath.
        flush();
        if (shape == Shape::Ring) {
            spans_.buildRing(m.apply({0, 0}), half.x * sx, half.x * sx * kRingInner, screenWidth_, screenHeight_);
        } else if (shape == Shape::Circle && round) {
            spans_.buildCircle(m.apply({0, 0}), half.x * sx, screenWidth_, screenHeight_);
        } else {
            outline(shape, half, m.scale(), scratch_);
            for (Vector2& p : scratch_) p = m.apply(p);
            spans_.build(scratch_, screenWidth_, screenHeight_);
        }
        fillSpans(color);
        return;
    }
    // Both shortcuts return false before drawing anything, so a refusal falls through to the
    // triangles below without doubling the shape.
    if (shape == Shape::Box && color.a >= 1 && axisAligned(m) && fillSquareBox(m, half, color)) return;
    if (shape == Shape::Circle && axisAligned(m) && copyCircle(m, half, color)) return;
    outline(shape, half, m.scale(), scratch_);
    std::vector<Vector2> local = scratch_;
    emitConvex(local, m, color);
}

// A convex shape as rows of pixels: the inside as filled rectangles (opaque
// ones as plain memory fills), the rim's pixels in batches of one shade.
void RenderDevice::fillSpans(Color color) {
    if (spans_.rows().empty()) return;
    ++geometryCalls_;
    SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    cutInsideIntoRects(c.a == 255);
    // Into the screen's own pixels where it can (the same values SDL would write), else through SDL.
    bool direct = direct_.attached() && !drawingLayer_;
    fillInside(c, direct);
    fillRim(c, direct);
    noteCovered(c);
}

namespace {
// Rows with the same run one under the other make one rectangle.
void addRun(std::vector<SDL_Rect>& list, int y, int begin, int end) {
    if (!list.empty()) {
        SDL_Rect& last = list.back();
        if (last.x == begin && last.w == end - begin && last.y + last.h == y) {
            ++last.h;
            return;
        }
    }
    list.push_back({begin, y, end - begin, 1});
}
}  // namespace

// The inside of the shape last cut: solid when opaque, else split into what
// lies over the plain backdrop (flat) and what must be blended.
void RenderDevice::cutInsideIntoRects(bool opaque) {
    SpanScratch& s = *spanScratch_;
    s.solid.clear();
    s.flat.clear();
    s.blended.clear();
    for (const auto& row : spans_.rows()) {
        if (row.innerEnd <= row.innerBegin) continue;
        if (opaque) {
            addRun(s.solid, row.y, row.innerBegin, row.innerEnd);
            continue;
        }
        flat_.split(row.y, row.innerBegin, row.innerEnd, s.segments);
        for (const auto& seg : s.segments) addRun(seg.flat ? s.flat : s.blended, row.y, seg.begin, seg.end);
    }
}

void RenderDevice::fillRects(const std::vector<SDL_Rect>& list, bool blend, SDL_Color colour, bool direct) {
    if (list.empty()) return;
    if (direct) {
        for (const SDL_Rect& r : list)
            for (int y = r.y; y < r.y + r.h; ++y) {
                if (!blend) direct_.fill(y, r.x, r.x + r.w, colour.r, colour.g, colour.b);
                else direct_.blend(y, r.x, r.x + r.w, colour.r, colour.g, colour.b, colour.a);
            }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRects(renderer_, list.data(), int(list.size()));
}

void RenderDevice::fillInside(SDL_Color c, bool direct) {
    SpanScratch& s = *spanScratch_;
    const SDL_Rect* only = s.solid.size() == 1 ? &s.solid[0] : nullptr;
    bool wholeTarget = only && !clipped_ && only->x == 0 && only->y == 0 && only->w == screenWidth_ &&
                       only->h == screenHeight_;
    if (wholeTarget && !drawingLayer_) clearPending_ = false;
    else clearIfPending();
    if (direct) SDL_RenderFlush(renderer_);  // what SDL still holds goes under these pixels
    fillRects(s.solid, false, c, direct);
    if (!s.flat.empty()) {
        const uint8_t rgb[3] = {c.r, c.g, c.b};
        uint8_t mixed[3];
        internal::FlatArea::blend(flat_.colour(), rgb, c.a, mixed);
        fillRects(s.flat, false, {mixed[0], mixed[1], mixed[2], 255}, direct);
    }
    if (!direct) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fillRects(s.blended, true, c, direct);
}

// The rim's pixels, each rounded to the nearest of kRimShades shades.
void RenderDevice::fillRim(SDL_Color c, bool direct) {
    SpanScratch& s = *spanScratch_;
    Uint8 alphas[kRimShades + 1];
    internal::SoftPixels::Shade shades[kRimShades + 1];
    for (int shade = 0; shade <= kRimShades; ++shade) {
        alphas[shade] = Uint8(std::lround(float(c.a) * float(shade) / kRimShades));
        shades[shade] = internal::SoftPixels::shade(c.r, c.g, c.b, alphas[shade]);
    }
    if (!direct)
        for (auto& shade : s.rim) shade.clear();
    auto rim = [&](int y, int begin, int end) {
        for (int x = begin; x < end; ++x) {
            // Covers are never negative.
            int shade = int(spans_.cover(x, y) * kRimShades + 0.5f);
            if (shade <= 0) continue;
            if (direct) direct_.blendPixel(x, y, shades[shade]);
            else s.rim[size_t(shade)].push_back({x, y});
        }
    };
    for (const auto& row : spans_.rows()) {
        rim(row.y, row.outerBegin, row.innerBegin);
        rim(row.y, std::max(row.innerBegin, row.innerEnd), row.outerEnd);
    }
    for (int shade = 1; shade <= kRimShades && !direct; ++shade) {
        const auto& points = s.rim[size_t(shade)];
        if (points.empty() || alphas[shade] == 0) continue;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alphas[shade]);
        SDL_RenderDrawPoints(renderer_, points.data(), int(points.size()));
    }
}

// A plain box over most of the target is the new backdrop; anything else covers what was plain.
void RenderDevice::noteCovered(SDL_Color c) {
    const auto& solid = spanScratch_->solid;
    const SDL_Rect* only = solid.size() == 1 ? &solid[0] : nullptr;
    if (only && !clipped_ && 2 * only->w * only->h >= screenWidth_ * screenHeight_) {
        const uint8_t rgb[3] = {c.r, c.g, c.b};
        flat_.reset(only->x, only->y, only->x + only->w, only->y + only->h, rgb, screenWidth_, screenHeight_);
        return;
    }
    for (const auto& row : spans_.rows()) touch(row.outerBegin, row.y, row.outerEnd, row.y + 1);
}

void RenderDevice::drawSprite(const Sprite& sprite, const Affine2& m, Vector2 half, Color color, bool flipX,
                              bool flipY, float fill, bool fillFromRight) {
    fill = std::clamp(fill, 0.f, 1.f);
    if (fill <= 0 || half.x <= 0 || half.y <= 0) return;
    // A horizontal fill shows only part of the local area.
    float x0 = fillFromRight ? half.x - 2 * half.x * fill : -half.x;
    // With half.x = 50 and a fill of 0.25 the visible part runs from -50 to -25, or from 25 to 50
    // when it fills from the right.
    float x1 = fillFromRight ? half.x : -half.x + 2 * half.x * fill;
    if (!sprite.isPicture()) {
        // A shape is made narrower, not cut: a half-filled rounded box still has four round
        // corners. Its outline is centred on zero, so the mapping first moves it to the middle of
        // the visible part.
        Affine2 shifted = Affine2::translation({(x0 + x1) / 2, 0}).then(m);
        drawShape(sprite.shape, shifted, {(x1 - x0) / 2, half.y}, color);
        return;
    }
    SDL_Texture* texture = picture(sprite.picture);
    if (!texture) {
        drawShape(Shape::Box, m, half, Color{1, 0, 1, color.a});  // a missing picture shows as magenta
        return;
    }
    float u0 = (x0 + half.x) / (2 * half.x), u1 = (x1 + half.x) / (2 * half.x);
    float v0 = 0, v1 = 1;
    // Only the texture coordinates are mirrored, the corners stay. With a quarter filled, u then
    // runs from 1 to 0.75, so the visible part shows the mirrored picture's start.
    if (flipX) { u0 = 1 - u0; u1 = 1 - u1; }
    if (flipY) std::swap(v0, v1);
    // Starts at the local top left and goes round by way of the top right, the same order as uv,
    // whose v = 0 is the picture's top row.
    Vector2 corners[4] = {m.apply({x0, half.y}), m.apply({x1, half.y}), m.apply({x1, -half.y}), m.apply({x0, -half.y})};
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    emitQuad(texture, corners, uv, color);
}

SDL_Texture* RenderDevice::picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (auto file = Assets::resolve("sprites", path, ".png")) {
        texture = IMG_LoadTexture(renderer_, file->string().c_str());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (!texture) Log::Error("cannot load the picture \"" + path + "\": " + SDL_GetError());
    // A failure is stored as null too, so the file is tried and the error logged once, not on
    // every frame.
    pictures_[path] = texture;
    return texture;
}

void RenderDevice::evictCircles() {
    for (auto it = circles_.begin(); it != circles_.end();) {
        if (frame_ - it->second.lastUsed > kCircleKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = circles_.erase(it);
        } else {
            ++it;
        }
    }
}

Vector2 RenderDevice::measureText(std::string_view str, const TextStyle& style, float alignX) {
    TextCache::Entry* t = texts_.text(str, style, alignX);
    if (!t) return {};
    return {float(t->width) / pixelRatio_, float(t->height) / pixelRatio_};
}

Vector2 RenderDevice::drawText(std::string_view str, const TextStyle& style, const Rect& box, Vector2 align,
                               Color color, Color outlineColor) {
    TextCache::Entry* t = texts_.text(str, style, align.x);
    if (!t || color.a <= 0) return {};
    Vector2 size{float(t->width) / pixelRatio_, float(t->height) / pixelRatio_};
    // Top-left corner in target units, snapped to whole pixels so glyphs stay sharp.
    float left = box.x + (box.width - size.x) * align.x;
    float top = float(screenHeight_) - (box.yMax() - (box.height - size.y) * align.y);
    left = std::round(left * pixelRatio_) / pixelRatio_;
    top = std::round(top * pixelRatio_) / pixelRatio_;
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto quad = [&](SDL_Texture* tex, float x, float y, float w, float h, Color c) {
        Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        emitQuad(tex, corners, uv, c);
    };
    SDL_Texture *glyphs = t->texture, *rim = t->outline;
    Color glyphColour = color, rimColour{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
    bool tinted = false;
    if (software_) {
        if (texts_.tint(*t, toSdl(color), toSdl(outlineColor))) {
            tinted = true;
            glyphs = t->tinted;
            rim = t->tintedOutline;
            glyphColour = {1, 1, 1, glyphColour.a};
            rimColour = {1, 1, 1, rimColour.a};
        }
    }
    // SDL copies an opaque picture in its own colours fast (rounding its own
    // way); faded or coloured on the way it blends far slower than writing
    // the same pixels here.
    auto put = [&](SDL_Texture* picture, SDL_Surface* glyphs, float x, float y, float w, float h, Color c,
                   Color tint) {
        SDL_Color alpha = toSdl(c), colour = toSdl(tint);
        bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
        bool slowInSdl = alpha.a < 255 || (!tinted && !white);
        bool direct = direct_.attached() && !drawingLayer_ && glyphs && slowInSdl && x == std::floor(x) &&
                      y == std::floor(y) && int(w) == glyphs->w && int(h) == glyphs->h;
        if (!direct) {
            quad(picture, x, y, w, h, c);
            return;
        }
        flush();
        clearIfPending();
        SDL_RenderFlush(renderer_);
        direct_.blendPicture(glyphs->pixels, glyphs->pitch, glyphs->w, glyphs->h, int(x), int(y), colour.r,
                             colour.g, colour.b, alpha.a);
        touch(int(x), int(y), int(x) + glyphs->w, int(y) + glyphs->h);
    };
    if (rim && rimColour.a > 0) {
        float ow = float(t->outlineWidth) / pixelRatio_, oh = float(t->outlineHeight) / pixelRatio_;
        put(rim, t->rim, left - (ow - size.x) / 2, top - (oh - size.y) / 2, ow, oh, rimColour, outlineColor);
    }
    put(glyphs, t->glyphs, left, top, size.x, size.y, glyphColour, color);
    return size;
}

bool RenderDevice::beginLayer(Color clear) {
    // What has been gathered so far belongs to the screen and must not end up in the layer.
    flush();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // The texture is kept from frame to frame and made anew only when the output's size changes,
    // so drawLayer() can show it again without drawing its content.
    if (!layer_ || w != layerWidth_ || h != layerHeight_) {
        if (layer_) SDL_DestroyTexture(layer_);
        // In the window's own format the copy to the screen is a plain memory copy.
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) format = SDL_GetWindowPixelFormat(window);
        if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
        layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer_ && format != SDL_PIXELFORMAT_ARGB8888)
            layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerWidth_ = w;
        layerHeight_ = h;
        if (!layer_) return false;
        // The layer is opaque and replaces what is below, so copying it needs no blending.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    // A target starts unscaled: draw in the same units as on the screen.
    SDL_RenderSetScale(renderer_, pixelRatio_, pixelRatio_);
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    drawingLayer_ = true;
    // The record of the screen is set aside, since flat_ describes the layer while that is being
    // drawn.
    screenFlat_ = flat_;
    const uint8_t rgb[3] = {c.r, c.g, c.b};
    if (softSpans_) flat_.reset(0, 0, screenWidth_, screenHeight_, rgb, screenWidth_, screenHeight_);
    return true;
}

void RenderDevice::endLayer() {
    // The last triangles must be sent while the layer is still the target.
    flush();
    drawingLayer_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);  // brings back the screen's scale and clip
    // Kept with the layer, so that drawLayer() knows the plain parts in later frames too.
    layerFlat_ = flat_;
    flat_ = screenFlat_;
}

void RenderDevice::drawLayer() {
    if (!layer_) return;
    flush();
    SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
    // Under a clip the copy reaches only part of the screen, so the background is still needed
    // around it.
    if (clipped_) clearIfPending();
    else clearPending_ = false;  // the copy covers every pixel
    SDL_RenderCopy(renderer_, layer_, nullptr, &whole);
    // The screen now shows the layer, plain where the layer was.
    if (clipped_) flat_.forget();
    else flat_ = layerFlat_;
}

bool RenderDevice::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    flush();
    // Reading can come before anything was drawn, and the background must be in the pixels by
    // then.
    clearIfPending();
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    // Four bytes for each pixel of the drawable: 1280 x 720 at a ratio of 2 takes 2560 x 1440 x 4
    // = 14,745,600 bytes.
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderSetScale(renderer_, 1, 1);  // read the whole drawable in pixels
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4);
    // Puts the scale back so that later drawing is in screen units again. The clip is not
    // restored.
    SDL_RenderSetScale(renderer_, sx, sy);
    return rc == 0;
}

}  // namespace flail
