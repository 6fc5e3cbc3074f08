#include "fighter/TitleLayout.h"

#include <algorithm>

#include "fighter/EffectPool.h"
#include "fighter/HitTitle.h"

namespace flail {

namespace {

void shownTitles(const std::vector<Ref<GameObject>>& pool, std::vector<HitTitle*>& shown) {
    shown.clear();
    for (const Ref<GameObject>& copy : pool)
        if (GameObject* o = copy; o && !o->destroyPending() && o->activeSelf())
            if (auto* title = o->GetComponent<HitTitle>()) shown.push_back(title);
}

// The oldest of `titles` that `belongs`, once there are `most` of them.
template <class Pred>
HitTitle* oldestBeyond(const std::vector<HitTitle*>& titles, int most, Pred belongs) {
    HitTitle* oldest = nullptr;
    int count = 0;
    for (HitTitle* t : titles) {
        if (!belongs(*t)) continue;
        ++count;
        if (!oldest || t->shownOrder() < oldest->shownOrder()) oldest = t;
    }
    return count >= std::max(most, 1) ? oldest : nullptr;
}

bool inTheWay(const Rect& a, const Rect& b, float gap) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() + gap && b.y < a.yMax() + gap;
}

// The newest title holds its place; every other one, lowest first, goes up
// above whichever placed title it would touch.
void makeRoom(HitTitle& newest, std::vector<HitTitle*>& others, float gap) {
    static std::vector<Rect> placed;  // keeps its room: titles come with every hit
    placed.assign(1, newest.box());
    std::sort(others.begin(), others.end(), [](HitTitle* a, HitTitle* b) { return a->box().y < b->box().y; });
    for (HitTitle* title : others) {
        Rect box = title->box();
        // Each step lifts the title above one placed box: it ends above them all or clear of them.
        for (size_t step = 0; step <= placed.size(); ++step) {
            auto hit = std::find_if(placed.begin(), placed.end(), [&](const Rect& p) { return inTheWay(box, p, gap); });
            if (hit == placed.end()) break;
            float up = hit->yMax() + gap - box.y;
            title->moveBy({0, up});
            box.y += up;
        }
        placed.push_back(box);
    }
}

}  // namespace

void showTitle(const std::vector<Ref<GameObject>>& pool, Vector3 at, std::string text, const GameObject* owner,
               const TitleRules& rules) {
    static std::vector<HitTitle*> shown;  // keeps its room: titles come with every hit
    shownTitles(pool, shown);
    HitTitle* title = nullptr;
    if (owner) title = oldestBeyond(shown, rules.perOwner, [&](const HitTitle& t) { return t.owner() == owner; });
    if (!title)
        title = oldestBeyond(shown, rules.nearby, [&](const HitTitle& t) {
            return Vector2::Distance(t.spot(), Vector2{at.x, at.y}) <= rules.nearRadius;
        });
    if (!title) {
        int idle = firstIdle(pool);
        if (idle < 0) return;
        title = pool[size_t(idle)]->GetComponent<HitTitle>();
        if (!title) return;
    }
    title->show(at, std::move(text), owner);
    std::erase(shown, title);
    makeRoom(*title, shown, rules.gap);
}

}  // namespace flail
