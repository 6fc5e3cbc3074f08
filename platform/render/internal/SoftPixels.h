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
    void blendPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) { blend(y, x, x + 1, r, g, b, a); }

private:
    bool cut(int y, int& x0, int& x1) const;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(pixels_ + y * pitch_); }

    uint8_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    bool alpha_ = false;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace flail::internal
