/*
 * Keeps two process-wide lists, of renderers and of cameras, that constructors add to and
 * destructors remove from. Drawing starts from these lists: renderersInDrawOrder() filters and
 * sorts the renderers, and Camera::main() picks the view. The camera methods convert between
 * world, viewport and screen by one linear mapping and its inverse. Sprite renderers read their
 * object's transform at each call, and remember earlier results to spare work: worldBounds() its
 * rectangle, drawsAsBefore() the state it last saw.
 */
#include "platform/render/Render.h"
#include "platform/render/internal/DrawOrder.h"

#include <algorithm>
#include <limits>

#include "platform/data/Project.h"
#include "platform/render/internal/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
// A static inside the function is built on first use, so a renderer may register at any point of
// start-up. The pointers don't own anything.
std::vector<Renderer*>& renderers() {
    static std::vector<Renderer*> list;
    return list;
}
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
// Raised before use, so serials begin at 1. Window::render gives canvases 0, which puts them
// behind renderers of equal layer and order.
uint64_t g_nextSerial = 0;

// Keeps the order of the remaining items; Camera::main() falls back on the earliest one listed.
template <class T>
void unlist(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// --- Renderer ------------------------------------------------------------------

Renderer::Renderer() : serial_(++g_nextSerial) { renderers().push_back(this); }
Renderer::~Renderer() { unlist(renderers(), this); }

int sortingLayerOrder(std::string_view name) { return ProjectSettings::get().sortingLayerIndex(name); }

int Renderer::sortingLayerIndex() const { return sortingLayerOrder(sortingLayerName); }

std::vector<Renderer*> internal::renderersInDrawOrder() {
    // Keys are worked out once per renderer, so the layer name isn't looked up again at each
    // comparison. Serials differ, so equal layers and orders still sort the same way each time.
    std::vector<std::pair<SortKey, Renderer*>> keyed;
    for (Renderer* r : renderers())
        if (r->gameObject().scene() && r->isActiveAndEnabled())
            keyed.push_back({{r->sortingLayerIndex(), r->sortingOrder, r->creationSerial()}, r});
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& [key, r] : keyed) out.push_back(r);
    return out;
}

// --- Camera --------------------------------------------------------------------

Camera::Camera() { cameras().push_back(this); }
Camera::~Camera() { unlist(cameras(), this); }

// Null when no camera is active in a scene; callers must check.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->gameObject().scene() || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// With a height of 720 and orthographicSize 5 this is 720 / 10 = 72. The floor keeps a size of
// zero from dividing by zero.
float Camera::pixelsPerUnit() const { return float(Screen::height()) / (2 * std::max(orthographicSize, 1e-6f)); }

// With orthographicSize 5 the view is 10 units high, so a point 5 above the camera gets y = 5 / 10
// + 0.5 = 1, the top edge.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, w = h * aspect();
    return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

// The exact inverse of WorldToViewportPoint; change both together.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, w = h * aspect();
    return {c.x + (v.x - 0.5f) * w, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

// --- SpriteRenderer --------------------------------------------------------------

Vector2 SpriteRenderer::boundsSize() const {
    Vector3 s = transform().lossyScale();
    // A mirrored object has a negative scale, but its size stays positive.
    return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

// Asked every frame for every fighter's parts, by the camera and the run report.
Rect SpriteRenderer::worldBounds() const {
    const Transform& t = transform();
    // Anything new that affects the rectangle must join this test, or a stale one is returned.
    // Colour and flips leave it alone.
    if (bounds_.at == t.changeCount() && bounds_.size == size) return bounds_.rect;
    // The corners as draw() places them: scaled, turned, moved with the object.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // lowest(), since min() is the smallest positive float and would spoil bounds left of or below
    // the origin.
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vector3 c = t.TransformPoint({sx * size.x, sy * size.y, 0});
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    bounds_ = {t.changeCount(), size, Rect::MinMax(lo, hi)};
    return bounds_.rect;
}

void SpriteRenderer::draw(RenderDevice& device) {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Vector3 p = t.position();
    // The order matters: scaling after the turn would skew the sprite, and turning after the move
    // would swing it around the world origin.
    Affine2 local = Affine2::scaling({s.x, s.y}).then(Affine2::rotation(t.rotation())).then(
        Affine2::translation({p.x, p.y}));
    device.drawSprite(sprite, local.then(device.worldToTarget()), size * 0.5f, color, flipX, flipY);
}

// Comparing also records the new state, so a second call without a change between returns true.
// The first call returns false, as nothing is known yet.
bool SpriteRenderer::drawsAsBefore() {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Vector3 p = t.position();
    const float now[12] = {p.x, p.y, t.rotation(), s.x, s.y, size.x, size.y, color.r, color.g, color.b, color.a,
                           float(sortingOrder)};
    bool same = drawn_.known && flipX == drawn_.flipX && flipY == drawn_.flipY && sprite == drawn_.sprite &&
                std::equal(std::begin(now), std::end(now), std::begin(drawn_.values));
    if (!same) {
        std::copy(std::begin(now), std::end(now), std::begin(drawn_.values));
        // Assigned only when different, which spares copying the picture's path.
        if (!(sprite == drawn_.sprite)) drawn_.sprite = sprite;
        drawn_.flipX = flipX;
        drawn_.flipY = flipY;
        drawn_.known = true;
    }
    return same;
}

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(Camera) {
    type.field("orthographicSize", &Camera::orthographicSize);
    type.field("backgroundColor", &Camera::backgroundColor);
}

FLAIL_COMPONENT(SpriteRenderer) {
    type.field("sprite", &SpriteRenderer::sprite);
    type.field("color", &SpriteRenderer::color);
    type.field("size", &SpriteRenderer::size);
    type.field("flipX", &SpriteRenderer::flipX);
    type.field("flipY", &SpriteRenderer::flipY);
    type.field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    type.field("sortingOrder", &SpriteRenderer::sortingOrder);
}
