#pragma once
// A floating hit title ("HEAD KICK"): shows its text, then hides itself after
// one second of game time (longer in slow motion, never while paused).
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class HitTitle : public Component {
public:
    Ref<Text> txtTitle;  // configured: the label
    Ref<Animator> anim;  // configured: its pop-in animation

    void SetText(std::string text);

private:
    // Hides the title and rewinds its animation for the next showing.
    Task delayHide();
};

}  // namespace flail
