#pragma once
// What the drawing back end knows of its target: a rectangle filled with one
// opaque colour and, tile by tile, which parts of it nothing has drawn over
// since. A translucent shape over such pixels can be filled opaque with the
// colour blending would give, which costs a memory fill instead of a blend.
#include <cstdint>
#include <vector>

namespace flail::internal {

class FlatArea {
public:
    struct Segment {
        int begin, end;  // pixels, end exclusive
        bool flat;
    };

    // Pixels [x0, x1) x [y0, y1) of a target `width` x `height` are now `rgb`.
    void reset(int x0, int y0, int x1, int y1, const uint8_t rgb[3], int width, int height);
    void forget() { known_ = false; }
    bool known() const { return known_; }
    const uint8_t* colour() const { return rgb_; }
    // Covers at least [x0, x1) x [y0, y1): something was drawn there.
    void touch(int x0, int y0, int x1, int y1);
    // Cuts the run [x0, x1) of row y into parts still flat and the rest.
    void split(int y, int x0, int x1, std::vector<Segment>& out) const;

    // The colour SDL's blended fills give `over` under `colour` at `alpha`.
    static void blend(const uint8_t over[3], const uint8_t colour[3], uint8_t alpha, uint8_t out[3]);

private:
    static constexpr int kTileShift = 4;
    bool known_ = false;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    int columns_ = 0, tileRows_ = 0;
    uint8_t rgb_[3] = {0, 0, 0};
    std::vector<uint8_t> touched_;  // one per tile of the target
};

}  // namespace flail::internal
