/*
 * Shows one title of the pool for a second and reports the space it takes. show() records owner,
 * spot and order, activates the object and goes on to SetText, which starts the hide timer. box()
 * gives the label's rectangle for the layout, and moveBy shifts the title while spot() keeps the
 * place first asked for.
 */
#include "fighter/HitTitle.h"

#include <algorithm>

#include "fighter/FollowWorldPoint.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

namespace {
uint64_t g_shown = 0;  // showings so far, of every title

// Bold capitals and spaces run about this share of the font size each.
constexpr float kAdvancePerSize = 0.7f;
// Height of a line of capitals per unit of font size.
constexpr float kLinePerSize = 0.9f;
}  // namespace

void HitTitle::SetText(std::string text) {
    txtTitle->setText(std::move(text));
    // The earlier timer would otherwise hide the new text too soon.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = StartCoroutine(delayHide());
}

void HitTitle::show(Vector3 at, std::string text, const GameObject* owner) {
    owner_ = owner;
    spot_ = {at.x, at.y};
    order_ = ++g_shown;
    transform().setPosition(at);
    // Read before SetActive, after which a hidden title could not be told from a showing one. A
    // title hidden by delayHide has already been rewound there.
    bool showing = gameObject().activeSelf();
    gameObject().SetActive(true);
    if (showing && anim) anim->Restart();
    SetText(std::move(text));
}

Task HitTitle::delayHide() {
    co_await WaitForSeconds(1);
    gameObject().SetActive(false);
    anim->Rebind();
}

float HitTitle::labelUnitsPerWorldUnit() const {
    auto* follow = txtTitle ? txtTitle->GetComponentInParent<FollowWorldPoint>(true) : nullptr;
    return follow && follow->unitsPerWorldUnit > 0 ? follow->unitsPerWorldUnit : 1;
}

float HitTitle::largestScale() const {
    float largest = 1;
    if (anim)
        for (const AnimationClip& clip : anim->clips)
            for (const AnimationKey& key : clip.keys)
                if (key.scale) largest = std::max({largest, key.scale->x, key.scale->y});
    return largest;
}

// With 9 letters at size 20, outline 1, 100 label units to a world unit and a peak scale of 1.25,
// perWorld is 80. The width is then (9 x 0.7 x 20 + 2) / 80 = 1.6 and the height (0.9 x 20 + 2) /
// 80 = 0.25.
Rect HitTitle::box() const {
    if (!txtTitle) return {};
    const Text& label = *txtTitle;
    float perWorld = labelUnitsPerWorldUnit() / largestScale();
    float outline = 2.f * float(label.outlineWidth);
    float width = (float(label.text.size()) * kAdvancePerSize * float(label.fontSize) + outline) / perWorld;
    float height = (kLinePerSize * float(label.fontSize) + outline) / perWorld;
    // The label rides on its animation above the title's own place.
    Vector3 lift = label.transform().localPosition() * (1 / labelUnitsPerWorldUnit());
    Vector3 at = transform().position();
    return {at.x + lift.x - width / 2, at.y + lift.y - height / 2, width, height};
}

void HitTitle::moveBy(Vector2 by) {
    Vector3 at = transform().position();
    transform().setPosition({at.x + by.x, at.y + by.y, at.z});
}

}  // namespace flail

using flail::HitTitle;
FLAIL_COMPONENT(HitTitle) {
    type.field("txtTitle", &HitTitle::txtTitle);
    type.field("anim", &HitTitle::anim);
}
