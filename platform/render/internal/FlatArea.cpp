/*
 * Keeps one byte for each tile of 16 x 16 pixels, 1 once something was drawn there. reset() starts
 * a rectangle with clear tiles, touch() marks them and split() reads them back a row at a time.
 * Marks stay until the next reset(), so one pixel drawn makes its whole tile count as covered.
 */
#include "platform/render/internal/FlatArea.h"

#include <algorithm>
#include <cstring>

namespace flail::internal {

void FlatArea::reset(int x0, int y0, int x1, int y1, const uint8_t rgb[3], int width, int height) {
    x0_ = std::max(x0, 0);
    y0_ = std::max(y0, 0);
    x1_ = std::min(x1, width);
    y1_ = std::min(y1, height);
    known_ = x1_ > x0_ && y1_ > y0_;
    std::copy(rgb, rgb + 3, rgb_);
    // The extra tile gives a partial last one its byte: 100 pixels make 7 columns.
    columns_ = (std::max(width, 0) >> kTileShift) + 1;
    tileRows_ = (std::max(height, 0) >> kTileShift) + 1;
    touched_.assign(size_t(columns_) * size_t(tileRows_), 0);
}

void FlatArea::touch(int x0, int y0, int x1, int y1) {
    if (!known_) return;
    x0 = std::max(x0, x0_);
    y0 = std::max(y0, y0_);
    x1 = std::min(x1, x1_);
    y1 = std::min(y1, y1_);
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0 >> kTileShift; ty <= (y1 - 1) >> kTileShift; ++ty)
        std::fill_n(touched_.begin() + ty * columns_ + (x0 >> kTileShift),
                    ((x1 - 1) >> kTileShift) - (x0 >> kTileShift) + 1, uint8_t(1));
}

void FlatArea::split(int y, int x0, int x1, std::vector<Segment>& out) const {
    out.clear();
    if (x1 <= x0) return;
    auto add = [&](int begin, int end, bool flat) {
        if (end <= begin) return;
        if (!out.empty() && out.back().flat == flat && out.back().end == begin) out.back().end = end;
        else out.push_back({begin, end, flat});
    };
    if (!known_ || y < y0_ || y >= y1_) {
        add(x0, x1, false);
        return;
    }
    int a = std::max(x0, x0_), b = std::min(x1, x1_);
    add(x0, std::min(x1, a), false);
    const uint8_t* row = touched_.data() + (y >> kTileShift) * columns_;
    // Whole runs of tiles alike at a time: a row mostly crosses few changes.
    for (int x = a; x < b;) {
        int tile = x >> kTileShift, lastTile = (b - 1) >> kTileShift;
        uint8_t touched = row[tile];
        // Looks for the opposite value beyond the current tile, so each turn moves x forward.
        const void* change = std::memchr(row + tile + 1, touched ^ 1, size_t(lastTile - tile));
        int end = change ? int(static_cast<const uint8_t*>(change) - row) << kTileShift : b;
        end = std::min(end, b);
        add(x, end, !touched);
        x = end;
    }
    add(std::max(x0, b), x1, false);
}

void FlatArea::blend(const uint8_t over[3], const uint8_t colour[3], uint8_t alpha, uint8_t out[3]) {
    // As SDL's blended fill: the colour premultiplied, the pixel scaled by the rest, each rounded down.
    unsigned rest = 255u - alpha;
    // For 100 under 200 at alpha 128 this gives 49 + 100 = 149, where rounding once would give
    // 150.
    for (int i = 0; i < 3; ++i) out[i] = uint8_t(rest * over[i] / 255u + unsigned(colour[i]) * alpha / 255u);
}

}  // namespace flail::internal
