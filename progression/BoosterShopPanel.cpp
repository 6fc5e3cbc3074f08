/*
 * Shows the wallet when the shop opens and, for a panel tagged "mainmenu", scales its card in and
 * out. Shop entries and the daily reward also call showCoins after they change the wallet.
 */
#include "progression/BoosterShopPanel.h"

#include <string>

#include "platform/anim/Tween.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/Wallet.h"

namespace flail {

void popPanel(Transform* card, bool in) {
    if (!card) return;
    // Without the cancel, an older tween could keep pulling the scale toward the opposite end.
    Tween::cancel(card->gameObject());
    // Real time: a shop opened over a paused level must still pop in.
    Tween::scale(*card, in ? Vector3{1, 1, 1} : Vector3{0, 0, 0}, 1).setEase(Ease::OutBounce).setUnscaled(true);
}

void BoosterShopPanel::showCoins() {
    if (txtCoin) txtCoin->setText(std::to_string(Wallet::coin));
}

void BoosterShopPanel::OnEnable() {
    // Called before showCoins, which prints whatever Wallet::coin holds at that moment.
    Wallet::GetCoin();
    showCoins();
    if (CompareTag("mainmenu")) popPanel(panel, true);
}

void BoosterShopPanel::OnDisable() {
    if (CompareTag("mainmenu")) popPanel(panel, false);
    Wallet::GetCoin();
}

}  // namespace flail

using flail::BoosterShopPanel;
FLAIL_COMPONENT(BoosterShopPanel) {
    type.field("txtCoin", &BoosterShopPanel::txtCoin);
    type.field("eventbuy", &BoosterShopPanel::eventbuy);
    type.field("panel", &BoosterShopPanel::panel);
}
