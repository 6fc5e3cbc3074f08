/*
 * Turns a tap or a bound control into a use of one booster: both routes end in OnClickBtn, which
 * hands this button's index to the bar. The bar decides what happens and sends the new count back
 * through setInfo. wire must have run before a tap has any effect, from Start or earlier from the
 * bar.
 */
#include "progression/BoosterScript.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/BoosterManager.h"
#include "state/Controls.h"
#include "state/MatchFlags.h"

namespace flail {

// The wired_ flag keeps a second call from adding a second listener, which would spend two
// boosters per tap.
void BoosterScript::wire() {
    if (wired_) return;
    wired_ = true;
    if (!boosterMan) boosterMan = BoosterManager::instance;
    if (!btn) btn = GetComponent<Button>();
    if (btn) btn->onClick.AddListener([this] { OnClickBtn(); });
}

void BoosterScript::Update() {
    constexpr Control kControls[] = {Control::BoosterHealth, Control::BoosterStrength, Control::BoosterKill};
    // The range test comes first because index subscripts both arrays below.
    if (index < 0 || index > 2 || MatchFlags::pause || !btn || !btn->IsInteractable()) return;
    if (!Controls::pressed(kControls[index])) return;
    // The bar has two kill-all buttons: one press, one booster.
    static long long pressedAt[3] = {-1, -1, -1};
    // The array is static, so twins share it: if one records frame 120, the other stops here.
    if (pressedAt[index] == Time::frameCount()) return;
    pressedAt[index] = Time::frameCount();
    btn->Press();
}

void BoosterScript::OnClickBtn() {
    if (boosterMan) boosterMan->ActiveBooster(index);
}

void BoosterScript::setInfo(int32_t count) {
    if (txtInfo) txtInfo->setText(std::to_string(count));
    Value = count;
    state = count > 0;
}

}  // namespace flail

using flail::BoosterScript;
FLAIL_COMPONENT(BoosterScript) {
    type.field("boosterMan", &BoosterScript::boosterMan);
    type.field("btn", &BoosterScript::btn);
    type.field("txtInfo", &BoosterScript::txtInfo);
    type.field("index", &BoosterScript::index).min(0).max(2);
    type.operation("OnClickBtn", &BoosterScript::OnClickBtn);
}
