/*
 * Computes where interface objects land on screen and walks canvas trees in drawing order. A
 * Layout passes from parent to child: a root canvas starts it from the screen size and its scale
 * factor, and each RectTransform below derives its own from its parent's. layout() climbs the
 * ancestors for a single object, while walkCanvas() goes down the tree once and reuses each
 * parent's result for its children. Canvases register themselves in a shared list, from which the
 * root ones are picked and sorted. Scaler and parent lookups are cached against version counters
 * of the scene.
 */
#include "platform/ui/UILayout.h"
#include "platform/ui/internal/CanvasOrder.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Project.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {
namespace {
// Holds plain pointers, added by the constructor and erased by the destructor of Canvas. Canvases
// without a scene are in it too, so readers have to filter.
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_nextCanvasSerial = 0;

Vector2 screenSize() { return {float(Screen::width()), float(Screen::height())}; }
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// --- Canvas ----------------------------------------------------------------------

Canvas::Canvas() : serial_(++g_nextCanvasSerial) { canvases().push_back(this); }
Canvas::~Canvas() { std::erase(canvases(), this); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

int Canvas::sortingLayerIndex() const { return sortingLayerOrder(sortingLayerName); }

CanvasScaler* Canvas::scaler() const {
    Scene* scene = gameObject().scene();
    // The cache counts only while the object is in a scene, since the version comes from there;
    // without one the scaler is looked up on each call. A missing scaler is cached as well, which
    // is why a separate flag exists beside the pointer.
    if (scalerFound_ && scene && scalerAt_ == scene->hierarchyVersion()) return scaler_;
    scaler_ = GetComponent<CanvasScaler>();
    scalerFound_ = scene != nullptr;
    scalerAt_ = scene ? scene->hierarchyVersion() : 0;
    return scaler_;
}

float Canvas::scaleFactor() const {
    CanvasScaler* scaler = this->scaler();
    return scaler && scaler->enabled() ? scaler->factorFor(screenSize()) : 1.f;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// A 1920 x 1080 screen at factor 1.5 gives a canvas of 1280 x 720 units.
Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

std::vector<Canvas*> internal::rootCanvasesInDrawOrder() {
    std::vector<std::pair<std::pair<int, SortKey>, Canvas*>> keyed;
    for (Canvas* c : canvases()) {
        if (!c->gameObject().scene() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        int group = c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        // Camera canvases (group 0) come before overlay ones (group 1) whatever their layers. The
        // creation serial tells canvases with equal layer and order apart, which std::sort alone
        // would leave in no fixed order.
        keyed.push_back({{group, {c->sortingLayerIndex(), c->sortingOrder, c->creationSerial()}}, c});
    }
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
        if (a.first.first != b.first.first) return a.first.first < b.first.first;
        return a.first.second < b.first.second;
    });
    std::vector<Canvas*> out;
    for (auto& [key, c] : keyed) out.push_back(c);
    return out;
}

// --- CanvasScaler ----------------------------------------------------------------

float CanvasScaler::factorFor(Vector2 screen) const {
    // The floor keeps the factor above zero, because Canvas::size() divides by it.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the logarithms makes doubling and halving weigh the same. For a 1280 x 720
    // reference on a 2560 x 720 screen, logW is 1 and logH is 0: match 0 gives factor 2, match 1
    // gives 1 and match 0.5 gives about 1.41.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::pow(2.f, logW + (logH - logW) * m);
}

// --- RectTransform -----------------------------------------------------------------

Rect RectTransform::Layout::screen() const {
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    Vector2 a = toScreen(rect.min()), b = toScreen(rect.max());
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// The root's own anchors, pivot and size play no part: its rectangle is centred on the screen. At
// 1920 x 1080 and factor 1.5 the origin is (960, 540) and the rectangle runs from (-640, -360) to
// (640, 360).
RectTransform::Layout RectTransform::canvasLayout(const Canvas& canvas) {
    Vector2 size = canvas.size();
    float f = canvas.scaleFactor();
    return {screenSize() * 0.5f, {f, f}, {-size.x / 2, -size.y / 2, size.x, size.y}};
}

RectTransform::Layout RectTransform::childLayout(const Layout& parent, const RectTransform& child) {
    const Rect& pr = parent.rect;
    Vector2 aMin = pr.min() + mul(pr.size(), child.anchorMin);
    Vector2 aMax = pr.min() + mul(pr.size(), child.anchorMax);
    // Under a parent 1280 wide, anchors 0 and 1 with a sizeDelta of -40 give a width of 1240, so
    // the child stretches with the parent. With equal anchors the span is 0 and sizeDelta is the
    // size itself.
    Vector2 size = (aMax - aMin) + child.sizeDelta;
    Vector2 reference = aMin + mul(aMax - aMin, child.pivot);
    Vector3 lp = child.transform().localPosition();
    Vector3 ls = child.transform().localScale();
    Vector2 pivotPos = reference + child.anchoredPosition + Vector2{lp.x, lp.y};
    Layout out;
    // The pivot is placed with the parent's scale, not the child's, so scaling an object leaves
    // its pivot where it was. The scales multiply down the tree, which makes the children of a
    // pressed widget shrink with it.
    out.origin = parent.toScreen(pivotPos);
    out.scale = mul(mul(parent.scale, {ls.x, ls.y}), child.pressScale);
    out.rect = {-size.x * child.pivot.x, -size.y * child.pivot.y, size.x, size.y};
    return out;
}

const RectTransform::Links& RectTransform::links() const {
    Scene* scene = gameObject().scene();
    if (linksFound_ && scene && linksAt_ == scene->structureVersion()) return links_;
    links_ = {};
    // A canvas nested in another is no root and is laid out as an ordinary child.
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
        links_.rootCanvas = c;
    } else {
        // Ancestors without a RectTransform are skipped, matching walk(), which passes the
        // parent's layout through them.
        for (Transform* t = transform().parent(); t && !links_.parent; t = t->parent())
            links_.parent = t->gameObject().GetComponent<RectTransform>();
    }
    linksFound_ = scene != nullptr;
    linksAt_ = scene ? scene->structureVersion() : 0;
    return links_;
}

RectTransform* RectTransform::parentRect() const { return links().parent; }

// Runs to the top without stopping, so the outermost canvas wins.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Layout RectTransform::parentLayout() const {
    if (RectTransform* parent = links().parent) return parent->layout();
    // outside any canvas: the screen at one unit per screen unit
    Vector2 s = screenSize();
    return {s * 0.5f, {1, 1}, {-s.x / 2, -s.y / 2, s.x, s.y}};
}

RectTransform::Layout RectTransform::layout() const {
    if (Canvas* root = links().rootCanvas) return canvasLayout(*root);
    return childLayout(parentLayout(), *this);
}

Rect RectTransform::rect() const { return layout().rect; }
Rect RectTransform::screenRect() const { return layout().screen(); }
Vector2 RectTransform::screenPosition() const { return layout().origin; }
Vector2 RectTransform::screenScale() const { return layout().scale; }

Vector2 RectTransform::screenToLocal(Vector2 screen) const {
    Layout l = layout();
    // A widget scaled to 0 on an axis maps to 0 there and not to infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(screen.x - l.origin.x, l.scale.x), div(screen.y - l.origin.y, l.scale.y)};
}

void RectTransform::setScreenPosition(Vector2 screen) {
    if (links().rootCanvas) return;  // a canvas covers the screen
    // The parent's layout once: the titles over fighters move every frame.
    Layout base = parentLayout();
    Layout l = childLayout(base, *this);
    Vector2 ps = base.scale;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    // anchoredPosition is in the parent's units, hence the parent's scale: at scale 2, moving the
    // pivot from 100 to 160 on screen adds 30.
    anchoredPosition += Vector2{div(screen.x - l.origin.x, ps.x), div(screen.y - l.origin.y, ps.y)};
}

// --- traversal ----------------------------------------------------------------------

namespace {
using Visit = std::function<void(Graphic&, const RectTransform::Layout&, const Rect*)>;

void walk(GameObject& o, const RectTransform::Layout& parent, const Rect* clip, const Visit& visit) {
    // Skips the whole subtree. The object's own flag is enough, because inactive ancestors have
    // already ended the walk above it.
    if (!o.activeSelf()) return;
    RectTransform::Layout mine = parent;
    if (auto* rt = o.GetComponent<RectTransform>()) mine = RectTransform::childLayout(parent, *rt);
    o.forEachComponent<Graphic>([&](Graphic& g) {  // no list per object: walked per drawn frame and per touch test
        if (g.enabled()) visit(g, mine, clip);
    });
    // Lives in this call's frame and is pointed to by the calls for the children, so a visitor
    // must not keep the clip pointer. The mask is applied after the object's own graphics were
    // visited, so it clips only what is below; nested masks intersect.
    Rect masked;
    const Rect* childClip = clip;
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        masked = clip ? clip->intersect(mine.screen()) : mine.screen();
        childClip = &masked;
    }
    for (Transform* child : o.transform().children()) walk(child->gameObject(), mine, childClip, visit);
}
}  // namespace

// The root is handled apart from walk() because its layout comes from the screen. Its graphics are
// visited first and unclipped, which puts them beneath all its descendants.
void internal::walkCanvas(Canvas& canvas, const Visit& visit) {
    GameObject& root = canvas.gameObject();
    RectTransform::Layout layout = RectTransform::canvasLayout(canvas);
    root.forEachComponent<Graphic>([&](Graphic& g) {
        if (g.enabled()) visit(g, layout, nullptr);
    });
    for (Transform* child : root.transform().children()) walk(child->gameObject(), layout, nullptr, visit);
}

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(Canvas) {
    type.field("renderMode", &Canvas::renderMode);
    type.field("worldCamera", &Canvas::worldCamera);
    type.field("sortingLayerName", &Canvas::sortingLayerName);
    type.field("sortingOrder", &Canvas::sortingOrder);
}

FLAIL_COMPONENT(CanvasScaler) {
    type.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.field("scaleFactor", &CanvasScaler::scaleFactor);
    type.field("referenceResolution", &CanvasScaler::referenceResolution);
    type.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

// pressScale is not listed: it is feedback at run time, rewritten by Selectable::showState().
FLAIL_COMPONENT(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin);
    type.field("anchorMax", &RectTransform::anchorMax);
    type.field("pivot", &RectTransform::pivot);
    type.field("anchoredPosition", &RectTransform::anchoredPosition);
    type.field("sizeDelta", &RectTransform::sizeDelta);
}

FLAIL_COMPONENT(RectMask2D) {}
