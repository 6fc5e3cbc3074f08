#include "camera/SafeArea.h"

#include <algorithm>
#include <tuple>

#include "platform/ads/AdServices.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

namespace {

// The widest stretch of lo..hi that none of `blocked` (spans, in any order) covers.
std::pair<float, float> widestGap(float lo, float hi, std::vector<std::pair<float, float>>& blocked) {
    std::sort(blocked.begin(), blocked.end());
    std::pair<float, float> best{lo, lo};
    float from = lo;
    for (auto [b0, b1] : blocked) {
        if (b0 - from > best.second - best.first) best = {from, b0};
        from = std::max(from, b1);
    }
    if (hi - from > best.second - best.first) best = {from, hi};
    return best;
}

}  // namespace

Rect clearOf(Rect screen, const std::vector<Rect>& covers) {
    // Every side of the largest clear rectangle lies on the screen's edge or a cover's:
    // try each band between a floor and a ceiling of those, at its widest gap.
    std::vector<float> floors{screen.y}, ceilings{screen.yMax()};
    for (const Rect& c : covers) {
        if (c.yMax() > screen.y && c.yMax() < screen.yMax()) floors.push_back(c.yMax());
        if (c.y > screen.y && c.y < screen.yMax()) ceilings.push_back(c.y);
    }
    Rect best{screen.x, screen.y, 0, 0};
    std::vector<std::pair<float, float>> blocked;
    for (float bottom : floors)
        for (float top : ceilings) {
            if (top <= bottom) continue;
            blocked.clear();
            for (const Rect& c : covers)
                if (c.y < top && c.yMax() > bottom && c.width > 0) blocked.emplace_back(c.x, c.xMax());
            auto [left, right] = widestGap(screen.x, screen.xMax(), blocked);
            if ((right - left) * (top - bottom) > best.width * best.height) best = {left, bottom, right - left, top - bottom};
        }
    return best;
}

void SafeArea::Awake() { Instance = this; }

// Asked several times a frame (the camera, the report): looked at once a
// frame, and again only when something is shown or hidden or the screen changes.
const std::vector<Rect>& SafeArea::coveredNow() {
    static std::vector<Rect> covered;
    static std::optional<std::tuple<long long, uint64_t, const SafeArea*, int, int>> lookedAt;
    auto now = std::make_tuple(Time::frameCount(), GameObject::hierarchyVersion(), Instance.get(), Screen::width(),
                               Screen::height());
    if (lookedAt == now) return covered;
    lookedAt = now;
    covered.clear();
    Ads::bannersOnScreen(covered);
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

// Worked out again only when the screen or what covers it changes.
Rect SafeArea::now() {
    static Rect screen, clear;
    static std::vector<Rect> covers;
    static bool known = false;
    Rect whole{0, 0, float(Screen::width()), float(Screen::height())};
    const std::vector<Rect>& covered = coveredNow();
    if (!known || whole != screen || covered != covers) {
        clear = clearOf(whole, covered);
        screen = whole;
        covers = covered;
        known = true;
    }
    return clear;
}

}  // namespace flail

using flail::SafeArea;
FLAIL_COMPONENT(SafeArea) { type.field("covers", &SafeArea::covers); }
