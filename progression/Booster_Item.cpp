/*
 * Shows the current wallet each time the shop panel is enabled, and animates the card only on an
 * object tagged "mainmenu".
 */
#include "progression/Booster_Item.h"

#include <string>

#include "platform/anim/Tween.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/CoinManager.h"

namespace flail {

void popPanel(Transform* card, bool in) {
    if (!card) return;
    Tween::cancel(card->gameObject());
    // Real time: a shop opened over a paused level must still pop in.
    Tween::scale(*card, in ? Vector3{1, 1, 1} : Vector3{0, 0, 0}, 1).setEase(Ease::OutBounce).setUnscaled(true);
}

void Booster_Item::showCoins() {
    if (txtCoin) txtCoin->setText(std::to_string(CoinManager::coin));
}

void Booster_Item::OnEnable() {
    // Comes before showCoins, which prints CoinManager::coin as it stands.
    CoinManager::GetCoin();
    showCoins();
    if (CompareTag("mainmenu")) popPanel(pannel, true);
}

void Booster_Item::OnDisable() {
    // Sends the card towards scale 0, so the next opening has something to grow from. Reopening
    // within the second cancels this tween first.
    if (CompareTag("mainmenu")) popPanel(pannel, false);
    CoinManager::GetCoin();
}

}  // namespace flail

using flail::Booster_Item;
FLAIL_COMPONENT(Booster_Item) {
    type.field("txtCoin", &Booster_Item::txtCoin);
    type.field("eventbuy", &Booster_Item::eventbuy);
    type.field("pannel", &Booster_Item::pannel);
}
