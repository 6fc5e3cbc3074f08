#include "platform/render/internal/SoftSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flail::internal {
namespace {
constexpr float kRim = 0.5f;  // the rim reaches this far in and out of the outline
// Corners push the rim's outer edge out by the miter: rows this far past the
// outline may still be touched.
constexpr float kRowMargin = 1.5f;

// The span of a circle's row where its distance is below `limit`.
struct CircleRun {
    Vector2 centre;
    float radius;
    void operator()(float yc, float limit, float& lo, float& hi) const {
        float r = radius + limit, dy = yc - centre.y, squared = r * r - dy * dy;
        float half = r > 0 && squared > 0 ? std::sqrt(squared) : -1;
        lo = centre.x - half;
        hi = centre.x + half;
    }
    void operator()(float yc, float& outerLo, float& outerHi, float& innerLo, float& innerHi) const {
        (*this)(yc, kRim, outerLo, outerHi);
        (*this)(yc, -kRim, innerLo, innerHi);
    }
};
}  // namespace

void SoftSpans::build(const std::vector<Vector2>& points, int width, int height) {
    edges_.clear();
    rows_.clear();
    circle_ = false;
    inner_ = -1;
    size_t n = points.size();
    if (n < 3 || width <= 0 || height <= 0) return;
    Vector2 centre;
    float top = points[0].y, bottom = points[0].y;
    for (const Vector2& p : points) {
        centre += p;
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    centre = centre / float(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = points[i], e = points[(i + 1) % n] - p;
        float len = e.magnitude();
        if (len < 1e-5f) continue;
        Vector2 normal{e.y / len, -e.x / len};
        if (Vector2::Dot(normal, centre - p) > 0) normal = normal * -1.f;
        edges_.push_back({normal.x, normal.y, Vector2::Dot(normal, p)});
    }
    if (edges_.size() < 3) return;

    // The pixels along a row whose centres are closer to the inside than half
    // a pixel (the outer run) and than minus half a pixel (the inner run):
    // each edge bounds the row's x from one side.
    auto run = [&](float yc, float& outerLo, float& outerHi, float& innerLo, float& innerHi) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        outerLo = innerLo = -kInf;
        outerHi = innerHi = kInf;
        for (const Edge& e : edges_) {
            float k = e.ny * yc - e.offset;
            if (e.nx > 1e-6f) {
                outerHi = std::min(outerHi, (kRim - k) / e.nx);
                innerHi = std::min(innerHi, (-kRim - k) / e.nx);
            } else if (e.nx < -1e-6f) {
                outerLo = std::max(outerLo, (kRim - k) / e.nx);
                innerLo = std::max(innerLo, (-kRim - k) / e.nx);
            } else {
                if (k >= kRim) outerHi = outerLo;  // the row lies outside this edge
                if (k >= -kRim) innerHi = innerLo;
            }
        }
    };
    cutRows(top - kRowMargin, bottom + kRowMargin, width, height, run);
}

void SoftSpans::buildCircle(Vector2 centre, float radius, int width, int height) {
    edges_.clear();
    rows_.clear();
    circle_ = true;
    centre_ = centre;
    radius_ = radius;
    inner_ = -1;
    if (radius <= 0 || width <= 0 || height <= 0) return;
    cutRows(centre.y - radius - kRim, centre.y + radius + kRim, width, height, CircleRun{centre, radius});
}

void SoftSpans::buildRing(Vector2 centre, float radius, float inner, int width, int height) {
    buildCircle(centre, radius, width, height);
    inner_ = std::max(inner, 0.f);
    if (rows_.empty() || inner_ <= 0) return;
    CircleRun hole{centre, inner_};
    auto pixels = [&](float lo, float hi, int& begin, int& end) {
        begin = int(std::max(std::floor(lo - 0.5f) + 1, 0.f));
        end = std::max(begin, int(std::min(std::ceil(hi - 0.5f) - 1, float(width - 1))) + 1);
    };
    std::vector<Row> whole;
    whole.swap(rows_);
    for (const Row& row : whole) {
        float yc = float(row.y) + 0.5f, lo = 0, hi = 0;
        // Pixels not wholly covered (near the hole's rim or in it), and those not covered at all.
        int softBegin = 0, softEnd = 0, emptyBegin = 0, emptyEnd = 0;
        hole(yc, kRim, lo, hi);
        if (hi > lo) pixels(lo, hi, softBegin, softEnd);
        if (softEnd <= softBegin) {
            rows_.push_back(row);
            continue;
        }
        hole(yc, -kRim, lo, hi);
        if (hi > lo) pixels(lo, hi, emptyBegin, emptyEnd);
        if (emptyEnd <= emptyBegin) emptyBegin = emptyEnd = softBegin;
        Row left = row, right = row;
        left.outerEnd = std::max(row.outerBegin, emptyBegin);
        right.outerBegin = std::min(row.outerEnd, emptyEnd);
        bool solid = row.innerEnd > row.innerBegin;
        left.innerEnd = solid ? std::clamp(softBegin, row.innerBegin, row.innerEnd) : row.innerEnd;
        right.innerBegin = solid ? std::clamp(softEnd, row.innerBegin, row.innerEnd) : row.innerBegin;
        for (Row* part : {&left, &right}) {
            if (part->outerEnd <= part->outerBegin) continue;
            if (part->innerEnd <= part->innerBegin) part->innerBegin = part->innerEnd = part->outerBegin;
            rows_.push_back(*part);
        }
    }
}


// Rows between `top` and `bottom`; runAt(yc, outerLo, outerHi, innerLo,
// innerHi) gives the spans of x where the shape's distance at row centre yc
// is below half a pixel and below minus half a pixel.
template <class RunAt>
void SoftSpans::cutRows(float top, float bottom, int width, int height, RunAt runAt) {
    // Pixels whose centres x + 0.5 lie strictly between lo and hi.
    auto pixels = [&](float lo, float hi, int& begin, int& end) {
        float first = std::max(std::floor(lo - 0.5f) + 1, 0.f);
        float last = std::min(std::ceil(hi - 0.5f) - 1, float(width - 1));
        begin = int(first);
        end = last >= first ? int(last) + 1 : begin;
    };
    int yBegin = std::max(0, int(std::floor(top)));
    int yEnd = std::min(height, int(std::ceil(bottom)) + 1);
    for (int y = yBegin; y < yEnd; ++y) {
        Row row{y, 0, 0, 0, 0};
        float yc = float(y) + 0.5f, lo = 0, hi = 0, innerLo = 0, innerHi = 0;
        runAt(yc, lo, hi, innerLo, innerHi);
        if (!(hi > lo)) continue;
        pixels(lo, hi, row.outerBegin, row.outerEnd);
        if (row.outerEnd <= row.outerBegin) continue;
        if (innerHi > innerLo) pixels(innerLo, innerHi, row.innerBegin, row.innerEnd);
        if (row.innerEnd <= row.innerBegin) row.innerBegin = row.innerEnd = row.outerBegin;
        rows_.push_back(row);
    }
}

float SoftSpans::cover(int x, int y) const {
    float px = float(x) + 0.5f, py = float(y) + 0.5f;
    if (circle_) {
        // hypot() as the C library works it out for floats, without the call.
        double dx = px - centre_.x, dy = py - centre_.y;
        float d = float(std::sqrt(dx * dx + dy * dy)), outer = kRim + radius_ - d;
        if (inner_ >= 0) outer = std::min(outer, kRim + d - inner_);
        return std::clamp(outer, 0.f, 1.f);
    }
    float distance = -std::numeric_limits<float>::infinity();
    for (const Edge& e : edges_) distance = std::max(distance, e.nx * px + e.ny * py - e.offset);
    return std::clamp(kRim - distance, 0.f, 1.f);
}

}  // namespace flail::internal
