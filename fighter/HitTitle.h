#pragma once
// A floating hit title ("HEAD KICK"): shows its text, then hides itself after
// one second of game time (longer in slow motion, never while paused). It
// knows the fighter it is over and how long it has been up, so the titles of
// a pool can make room for each other (TitleLayout).
#include <cstdint>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Rect.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class HitTitle : public Component {
public:
    Ref<Text> txtTitle;  // configured: the label
    Ref<Animator> anim;  // configured: its pop-in animation

    void SetText(std::string text);
    // Shows `text` at `at` over `owner` (none: nobody's) as the newest title,
    // from the start of its animation even when it was showing.
    void show(Vector3 at, std::string text, const GameObject* owner);

    const GameObject* owner() const { return owner_; }
    // Where it was asked to show: the spot it belongs to.
    Vector2 spot() const { return spot_; }
    // Grows with every showing of any title: the larger, the newer.
    uint64_t shownOrder() const { return order_; }
    // Where its label is now, in world units, at the largest its animation
    // makes it (the peak of the pop-in).
    Rect box() const;
    // Moves the title, label and all, by `by` world units.
    void moveBy(Vector2 by);

private:
    // Hides the title and rewinds its animation for the next showing.
    Task delayHide();
    float labelUnitsPerWorldUnit() const;
    float largestScale() const;

    const GameObject* owner_ = nullptr;  // compared, never followed
    Vector2 spot_;
    uint64_t order_ = 0;
    Coroutine hiding_;
};

}  // namespace flail
