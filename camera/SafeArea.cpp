#include "camera/SafeArea.h"

#include <algorithm>

#include "platform/ads/AdServices.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

namespace {

float area(const Rect& r) { return r.width * r.height; }

bool overlaps(const Rect& a, const Rect& b) { return area(a.intersect(b)) > 0; }

// What is left of `r` once one side is cut back to clear `cover`: the most of it.
Rect cutClear(const Rect& r, const Rect& cover) {
    const Rect cuts[] = {
        {r.x, r.y, r.width, std::max(0.f, cover.y - r.y)},                        // cover on top
        {r.x, cover.yMax(), r.width, std::max(0.f, r.yMax() - cover.yMax())},     // at the bottom
        {r.x, r.y, std::max(0.f, cover.x - r.x), r.height},                       // on the right
        {cover.xMax(), r.y, std::max(0.f, r.xMax() - cover.xMax()), r.height},    // on the left
    };
    return *std::max_element(std::begin(cuts), std::end(cuts),
                             [](const Rect& a, const Rect& b) { return area(a) < area(b); });
}

}  // namespace

Rect clearOf(Rect screen, std::vector<Rect> covers) {
    auto lost = [&](const Rect& c) { return area(screen) - area(cutClear(screen, c)); };
    std::stable_sort(covers.begin(), covers.end(), [&](const Rect& a, const Rect& b) { return lost(a) > lost(b); });
    Rect clear = screen;
    // A cut clears its cover for good: later cuts only shrink what is left.
    for (const Rect& c : covers)
        if (overlaps(clear, c)) clear = cutClear(clear, c);
    return clear;
}

void SafeArea::Awake() { Instance = this; }

std::vector<Rect> SafeArea::coveredNow() {
    std::vector<Rect> covered = Ads::bannersOnScreen();
    if (SafeArea* hud = Instance) hud->holdCovers(covered);
    return covered;
}

void SafeArea::holdCovers(std::vector<Rect>& out) {
    Vector2 screen{float(Screen::width()), float(Screen::height())};
    if (held_.size() != covers.size() || screen != heldOn_) held_.assign(covers.size(), std::nullopt);
    heldOn_ = screen;
    for (size_t i = 0; i < covers.size(); ++i) {
        RectTransform* rect = covers[i];
        std::optional<Rect>& held = held_[i];
        if (!rect || !rect->gameObject().activeInHierarchy()) {
            held.reset();
            continue;
        }
        Rect r = rect->screenRect();
        held = held ? held->united(r) : r;
        out.push_back(*held);
    }
}

Rect SafeArea::now() { return clearOf({0, 0, float(Screen::width()), float(Screen::height())}, coveredNow()); }

}  // namespace flail

using flail::SafeArea;
FLAIL_COMPONENT(SafeArea) { type.field("covers", &SafeArea::covers); }
