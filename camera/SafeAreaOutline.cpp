/*
 * Draws the safe area as four thin strips and what covers the screen as translucent shades, all UI
 * images under this object. Update only flips the flag; while it is set, LateUpdate fetches the
 * rectangles from SafeArea each frame and lays the images over them. Images are made on first
 * need, then kept and switched on or off.
 */
#include "camera/SafeAreaOutline.h"

#include <algorithm>

#include "camera/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"

namespace flail {

namespace {
constexpr float kEdge = 3;  // screen units
const Color kSafe{0.2f, 1, 0.3f, 0.9f};
const Color kCovered{1, 0.15f, 0.1f, 0.3f};
}  // namespace

void SafeAreaOutline::Update() {
    if (Input::GetKeyDown("F9")) shown = !shown;
}

void SafeAreaOutline::LateUpdate() {
    if (!shown) {
        for (auto* pieces : {&edges_, &covers_})
            for (auto& p : *pieces)
                if (p) p->gameObject().SetActive(false);
        return;
    }
    Rect safe = SafeArea::now();
    // Bottom, top, left and right, each drawn inward from the border: for a safe area 600 high
    // from y 0, the top strip starts at 597.
    const Rect edges[] = {{safe.x, safe.y, safe.width, kEdge},
                          {safe.x, safe.yMax() - kEdge, safe.width, kEdge},
                          {safe.x, safe.y, kEdge, safe.height},
                          {safe.xMax() - kEdge, safe.y, kEdge, safe.height}};
    for (size_t i = 0; i < 4; ++i)
        if (Image* edge = piece(edges_, i, kSafe)) place(*edge, edges[i]);
    const std::vector<Rect>& covered = SafeArea::coveredNow();
    // Runs over leftovers too: with three shades made earlier and one cover now, the second and
    // third are switched off.
    for (size_t i = 0; i < std::max(covered.size(), covers_.size()); ++i) {
        Image* shade = piece(covers_, i, kCovered);
        if (!shade) continue;
        shade->gameObject().SetActive(i < covered.size());
        if (i < covered.size()) place(*shade, covered[i]);
    }
}

// The index-th of `pieces`, made (last under the HUD, so drawn over it) when missing.
Image* SafeAreaOutline::piece(std::vector<Ref<Image>>& pieces, size_t index, Color color) {
    if (pieces.size() <= index) pieces.resize(index + 1);
    if (Image* image = pieces[index]) {
        image->gameObject().SetActive(true);
        return image;
    }
    GameObject* object = gameObject().scene()->CreateObject("SafeAreaOutline", &transform());
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the full size rather than a difference from the
    // parent's; the zero pivot makes the position the lower-left corner.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;  // a look, never in the way of a touch
    pieces[index] = image;
    return image;
}

void SafeAreaOutline::place(Image& image, const Rect& screen) {
    RectTransform& rect = image.rectTransform();
    Vector2 scale = rect.screenScale();
    // A zero scale cannot be divided by, so the image keeps its last size and place.
    if (scale.x <= 0 || scale.y <= 0) return;
    // Screen units to the rect's own: 300 wide at scale 1.5 becomes 200.
    rect.sizeDelta = {screen.width / scale.x, screen.height / scale.y};
    rect.setScreenPosition(screen.min());
}

}  // namespace flail

using flail::SafeAreaOutline;
FLAIL_COMPONENT(SafeAreaOutline) { type.field("shown", &SafeAreaOutline::shown); }
