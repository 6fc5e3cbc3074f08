#pragma once
// A convex shape with a soft one-unit rim, cut into pixel rows: the pixels it
// covers fully as runs (drawn as filled rectangles) and the rim's pixels with
// how much of each it covers. SDL's software renderer fills each triangle
// through a scratch surface the size of its bounding box, so large or many
// triangles cost far more than the same pixels filled as rows.
#include <vector>

#include "platform/core/Math.h"

namespace flail::internal {

class SoftSpans {
public:
    struct Row {
        int y;
        int outerBegin, outerEnd;  // pixels touched at all, end exclusive
        int innerBegin, innerEnd;  // pixels covered fully (empty when begin >= end)
    };

    // `points`: the outline in pixels (y down), convex, either winding. The
    // rows are cut to [0, width) x [0, height).
    void build(const std::vector<Vector2>& points, int width, int height);
    // A round circle: the same, measured from the true curve.
    void buildCircle(Vector2 centre, float radius, int width, int height);
    // A round ring between `inner` and `radius`, soft on both edges. A row
    // crossing the hole comes as two rows with the same y, left then right.
    void buildRing(Vector2 centre, float radius, float inner, int width, int height);

    const std::vector<Row>& rows() const { return rows_; }
    // How much of pixel (x, y) the shape covers, 0..1: full half a pixel inside
    // the outline, none half a pixel outside, as the rim's triangles shade it.
    float cover(int x, int y) const;

private:
    struct Edge {
        float nx, ny, offset;  // outward unit normal; distance(p) = n.p - offset
    };
    template <class RunAt>
    void cutRows(float top, float bottom, int width, int height, RunAt runAt);

    std::vector<Edge> edges_;
    bool circle_ = false;
    Vector2 centre_;
    float radius_ = 0, inner_ = -1;  // inner_ < 0: no hole
    std::vector<Row> rows_;
};

}  // namespace flail::internal
