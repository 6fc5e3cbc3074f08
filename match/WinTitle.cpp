/*
 * Fills the coin texts when enabled, moves the level's coins from tempText to keptCoins, swaps the
 * HUD canvas for the stars, and pops in the completion text half a second later from a coroutine.
 */
#include "match/WinTitle.h"

#include "match/LevelScreens.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "state/Wallet.h"

namespace flail {

void WinTitle::OnEnable() {
    Wallet::GetCoin();
    if (collectedCoins) collectedCoins->setText(std::to_string(Wallet::coin));
    if (coinHave) coinHave->setText(std::to_string(LevelScreens::tempText));
    // Moved and then zeroed, so enabling the title again adds nothing twice; the text above must
    // read tempText first.
    LevelScreens::keptCoins += LevelScreens::tempText;
    LevelScreens::tempText = 0;
    StartCoroutine(showCompletion());
    if (GameObject* hud = FindObject("Canvas")) hud->SetActive(false);
    if (stars) stars->SetActive(true);
}

Task WinTitle::showCompletion() {
    co_await WaitForSeconds(0.5f);
    if (!compText) co_return;
    Tween::scale(compText->transform(), {1, 1, 1}, 0.3f).setEase(Ease::OutBounce);
    compText->SetActive(true);
}

}  // namespace flail

using flail::WinTitle;
FLAIL_COMPONENT(WinTitle) {
    type.field("collectedCoins", &WinTitle::collectedCoins);
    type.field("coinHave", &WinTitle::coinHave);
    type.field("compText", &WinTitle::compText);
    type.field("stars", &WinTitle::stars);
}
