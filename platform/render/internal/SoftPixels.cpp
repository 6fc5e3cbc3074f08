/*
 * Writes opaque runs, alpha-blended runs and tinted pictures into 32-bit pixels that the caller
 * owns. attach() comes first, since it stores the buffer and its size and opens the clip to the
 * whole of it. Each write is then cut to the clip before a row pointer is taken, and the blends
 * share one rounding rule through mul() and mixed().
 */
#include "platform/render/internal/SoftPixels.h"

#include <algorithm>

namespace flail::internal {
void SoftPixels::attach(void* pixels, int pitch, int width, int height, bool alpha) {
    pixels_ = static_cast<uint8_t*>(pixels);
    pitch_ = pitch;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    alpha_ = alpha;
    unclip();
}

// Clamped to the attached size, so attach() has to set that first. A rectangle wholly outside ends
// with its end at or before its begin, which later writes treat as empty.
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
    uint32_t pr = mul(r, a), pg = mul(g, a), pb = mul(b, a);
    uint32_t* p = row(y);
    // Colour 200 at a = 128 over 50 gives 100 + 24 = 124, each product rounded down.
    for (int x = x0; x < x1; ++x) p[x] = mixed(p[x], pr, pg, pb, a);
}

void SoftPixels::blendPicture(const void* pixels, int pitch, int width, int height, int x, int y, uint8_t r,
                              uint8_t g, uint8_t b, uint8_t alphaScale) {
    if (!pixels_ || alphaScale == 0) return;
    int y0 = std::max(y, clipY0_), y1 = std::min(y + height, clipY1_);
    int x0 = std::max(x, clipX0_), x1 = std::min(x + width, clipX1_);
    for (int ty = y0; ty < y1; ++ty) {
        // With x = -3 the first target column is 0, which reads source column 3.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + (ty - y) * pitch);
        uint32_t* dst = row(ty);
        for (int tx = x0; tx < x1; ++tx) {
            uint32_t a = mul(src[tx - x] >> 24, alphaScale);
            if (a == 0) continue;  // the blend would leave the pixel as it is
            uint32_t sr = r, sg = g, sb = b;
            // At 255 mul() returns the colour unchanged, so scaling is skipped.
            if (a < 255) {
                sr = mul(sr, a);
                sg = mul(sg, a);
                sb = mul(sb, a);
            }
            dst[tx] = mixed(dst[tx], sr, sg, sb, a);
        }
    }
}

}  // namespace flail::internal
