#pragma once
// Writes straight into the software renderer's own 32-bit pixels, each exactly
// as SDL's opaque fills and blended fills and points would: SDL spends far
// more on each call than on the few pixels of a rim row, and a shape's rim is
// many such calls.
#include <cstdint>

namespace flail::internal {

class SoftPixels {
public:
    // `pixels`: rows of `pitch` bytes, x8r8g8b8 (alpha unused and written 0)
    // or a8r8g8b8 (alpha blended as SDL blends it).
    void attach(void* pixels, int pitch, int width, int height, bool alpha);
    void detach() { pixels_ = nullptr; }
    bool attached() const { return pixels_ != nullptr; }
    // Later writes stay inside [x0, x1) x [y0, y1) (and the pixels).
    void clip(int x0, int y0, int x1, int y1);
    void unclip() { clip(0, 0, width_, height_); }

    // Pixels [x0, x1) of row y set to an opaque colour.
    void fill(int y, int x0, int x1, uint8_t r, uint8_t g, uint8_t b);
    // Pixels [x0, x1) of row y blended with a colour at `a`.
    void blend(int y, int x0, int x1, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // A colour premultiplied by its alpha, made once for many pixels.
    struct Shade {
        uint32_t r = 0, g = 0, b = 0, a = 0;
    };
    static Shade shade(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {mul(r, a), mul(g, a), mul(b, a), a}; }
    void blendPixel(int x, int y, const Shade& s) {
        if (s.a == 0 || x < clipX0_ || x >= clipX1_ || y < clipY0_ || y >= clipY1_) return;
        uint32_t& p = row(y)[x];
        p = mixed(p, s.r, s.g, s.b, s.a);
    }
    void blendPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) { blendPixel(x, y, shade(r, g, b, a)); }
    // A picture of `width` x `height` a8r8g8b8 pixels whose colour is `r, g,
    // b` (white glyphs in a colour) with its alpha scaled by `alphaScale`,
    // blended in at (x, y), as SDL's copy of a colour- and alpha-modulated
    // picture blends it.
    void blendPicture(const void* pixels, int pitch, int width, int height, int x, int y, uint8_t r, uint8_t g,
                      uint8_t b, uint8_t alphaScale);

private:
    // SDL's blends scale and round down each product on its own.
    static uint32_t mul(uint32_t a, uint32_t b) { return a * b / 255u; }
    // `d` under a colour already scaled by its alpha `a`.
    uint32_t mixed(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
        uint32_t rest = 255u - a;
        uint32_t out = (mul(rest, d >> 16 & 0xff) + r) << 16 | (mul(rest, d >> 8 & 0xff) + g) << 8 |
                       (mul(rest, d & 0xff) + b);
        return alpha_ ? out | (mul(rest, d >> 24) + a) << 24 : out;
    }
    bool cut(int y, int& x0, int& x1) const;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(pixels_ + y * pitch_); }

    uint8_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    bool alpha_ = false;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace flail::internal
