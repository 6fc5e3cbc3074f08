/*
 * Shows a short text on a banner and starts its animation over for each new one. Both text setters
 * go through show(), which switches on the object, panel and animator; disableAnim switches the
 * last two off again and is registered as an operation.
 */
#include "progression/PurchaseBanner.h"

#include "platform/anim/Animator.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

void PurchaseBanner::Start() {
    // The first text often arrives by activating the banner; hiding it on the
    // first update would swallow that text.
    if (!shownBeforeStart_) gameObject().SetActive(false);
}

void PurchaseBanner::show(const std::string& title) {
    shownBeforeStart_ = true;
    gameObject().SetActive(true);
    if (panel) panel->SetActive(true);
    if (anim) {
        anim->setEnabled(true);
        // A text arriving while the previous one is still playing gets the animation from its
        // beginning.
        anim->Restart();
    }
    if (txtTitle) txtTitle->setText(title);
}

void PurchaseBanner::setText(const std::string& text) { show(text + " +1"); }
void PurchaseBanner::setTextCoin(const std::string& text) { show(text); }

void PurchaseBanner::disableAnim() {
    if (anim) anim->setEnabled(false);
    if (panel) panel->SetActive(false);
}

}  // namespace flail

using flail::PurchaseBanner;
FLAIL_COMPONENT(PurchaseBanner) {
    type.field("txtTitle", &PurchaseBanner::txtTitle);
    type.field("anim", &PurchaseBanner::anim);
    type.field("panel", &PurchaseBanner::panel);
    type.operation("disableAnim", &PurchaseBanner::disableAnim);
}
