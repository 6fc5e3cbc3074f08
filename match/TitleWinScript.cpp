/*
 * Fills in the win title when it is enabled: it refreshes the coin balance, shows it beside the
 * level's earnings, hides the HUD and turns on the stars. The completion text follows from a
 * coroutine.
 */
#include "match/TitleWinScript.h"

#include "match/GUIManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "state/CoinManager.h"

namespace flail {

void TitleWinScript::OnEnable() {
    CoinManager::GetCoin();
    if (collectedCoins) collectedCoins->setText(std::to_string(CoinManager::coin));
    if (coinHave) coinHave->setText(std::to_string(GUIManager::tempText));
    // The earnings move to keptCoins before tempText is zeroed, and after the label has read them;
    // another order would show or keep 0.
    GUIManager::keptCoins += GUIManager::tempText;
    GUIManager::tempText = 0;
    StartCoroutine(showCompletion());
    if (GameObject* hud = FindObject("Canvas")) hud->SetActive(false);
    if (stars) stars->SetActive(true);
}

Task TitleWinScript::showCompletion() {
    // Half a second passes before the text grows to full size.
    co_await WaitForSeconds(0.5f);
    if (!compText) co_return;
    Tween::scale(compText->transform(), {1, 1, 1}, 0.3f).setEase(Ease::OutBounce);
    compText->SetActive(true);
}

}  // namespace flail

using flail::TitleWinScript;
FLAIL_COMPONENT(TitleWinScript) {
    type.field("collectedCoins", &TitleWinScript::collectedCoins);
    type.field("coinHave", &TitleWinScript::coinHave);
    type.field("compText", &TitleWinScript::compText);
    type.field("stars", &TitleWinScript::stars);
}
