#include "frontend/TapGuard.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"

namespace flail {

// Each button gets back the state it had: a locked mode or level stays locked.
void TapGuard::OnEnable() {
    if (btns.empty()) return;
    wasInteractable_.clear();
    for (auto& button : btns) {
        wasInteractable_.push_back(button && button->interactable);
        if (button) button->interactable = false;
    }
    StartCoroutine(unlockLater());
}

Task TapGuard::unlockLater() {
    co_await WaitForSecondsRealtime(kLockSeconds);
    for (size_t i = 0; i < btns.size() && i < wasInteractable_.size(); ++i)
        if (btns[i]) btns[i]->interactable = wasInteractable_[i];
}

}  // namespace flail

using flail::TapGuard;
FLAIL_COMPONENT(TapGuard) {
    type.field("btns", &TapGuard::btns);
    type.field("activePanel", &TapGuard::activePanel);
}
