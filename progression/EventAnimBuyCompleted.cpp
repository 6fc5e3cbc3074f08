/*
 * A text sent here activates the object and its panel, restarts the animation from the beginning
 * and then sets the title. disableAnim, reached by its registered name, stops the animator and
 * hides the panel, but leaves the object itself active. Start hides the object only when no text
 * came first.
 */
#include "progression/EventAnimBuyCompleted.h"

#include "platform/anim/Animator.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

void EventAnimBuyCompleted::Start() {
    // The first text often arrives by activating the banner; hiding it on the
    // first update would swallow that text.
    if (!shownBeforeStart_) gameObject().SetActive(false);
}

void EventAnimBuyCompleted::show(const std::string& title) {
    // Set before SetActive, because activation leads to Start, which would otherwise hide the
    // banner that was just opened.
    shownBeforeStart_ = true;
    gameObject().SetActive(true);
    if (panel) panel->SetActive(true);
    if (anim) {
        anim->setEnabled(true);
        anim->Restart();
    }
    if (txtTitle) txtTitle->setText(title);
}

void EventAnimBuyCompleted::setText(const std::string& text) { show(text + " +1"); }
void EventAnimBuyCompleted::setTextCoin(const std::string& text) { show(text); }

void EventAnimBuyCompleted::disableAnim() {
    if (anim) anim->setEnabled(false);
    if (panel) panel->SetActive(false);
}

}  // namespace flail

using flail::EventAnimBuyCompleted;
FLAIL_COMPONENT(EventAnimBuyCompleted) {
    type.field("txtTitle", &EventAnimBuyCompleted::txtTitle);
    type.field("anim", &EventAnimBuyCompleted::anim);
    type.field("panel", &EventAnimBuyCompleted::panel);
    type.operation("disableAnim", &EventAnimBuyCompleted::disableAnim);
}
