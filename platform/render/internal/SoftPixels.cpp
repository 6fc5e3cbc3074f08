#include "platform/render/internal/SoftPixels.h"

#include <algorithm>

namespace flail::internal {
namespace {
// SDL's blends scale and round down each product on its own.
inline uint32_t mul(uint32_t a, uint32_t b) { return a * b / 255u; }
}  // namespace

void SoftPixels::attach(void* pixels, int pitch, int width, int height, bool alpha) {
    pixels_ = static_cast<uint8_t*>(pixels);
    pitch_ = pitch;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    alpha_ = alpha;
    unclip();
}

void SoftPixels::clip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::max(x0, 0);
    clipY0_ = std::max(y0, 0);
    clipX1_ = std::min(x1, width_);
    clipY1_ = std::min(y1, height_);
}

bool SoftPixels::cut(int y, int& x0, int& x1) const {
    if (!pixels_ || y < clipY0_ || y >= clipY1_) return false;
    x0 = std::max(x0, clipX0_);
    x1 = std::min(x1, clipX1_);
    return x1 > x0;
}

void SoftPixels::fill(int y, int x0, int x1, uint8_t r, uint8_t g, uint8_t b) {
    if (!cut(y, x0, x1)) return;
    uint32_t value = uint32_t(r) << 16 | uint32_t(g) << 8 | b | (alpha_ ? 0xff000000u : 0u);
    std::fill(row(y) + x0, row(y) + x1, value);
}

void SoftPixels::blend(int y, int x0, int x1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0 || !cut(y, x0, x1)) return;
    // The colour premultiplied once, the pixel scaled by what shows through.
    uint32_t pr = mul(r, a), pg = mul(g, a), pb = mul(b, a), rest = 255u - a;
    uint32_t* p = row(y);
    for (int x = x0; x < x1; ++x) {
        uint32_t d = p[x];
        uint32_t out = (mul(rest, d >> 16 & 0xff) + pr) << 16 | (mul(rest, d >> 8 & 0xff) + pg) << 8 |
                       (mul(rest, d & 0xff) + pb);
        if (alpha_) out |= (mul(rest, d >> 24) + a) << 24;
        p[x] = out;
    }
}

}  // namespace flail::internal
