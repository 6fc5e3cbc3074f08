#pragma once
// A big animated title label of the HUD: the countdown number, or the result.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class BigTitle : public Component {
public:
    Ref<Text> txtNumber;  // configured
    Ref<Animator> anim;   // configured, optional: the pop-in

    void Start() override;
    // Shows `text` and pops it in again, even while the last one is animating.
    void setText(const std::string& text);
    // What the title shows: its text while its label is visible, else "".
    std::string shown() const;

private:
    bool textSet_ = false;  // a text came before the first update
};

}  // namespace flail
