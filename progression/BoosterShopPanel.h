#pragma once
// The booster shop panel: its coin label, the purchase banner its entries
// show, and the card that pops in when the panel opens in the main menu.
#include "platform/scene/Component.h"
#include "progression/PurchaseBanner.h"

namespace flail {

class Text;

class BoosterShopPanel : public Component {
public:
    Ref<Text> txtCoin;
    Ref<PurchaseBanner> eventbuy;
    Ref<Transform> panel;

    void OnEnable() override;
    void OnDisable() override;

    // The wallet on the coin label.
    void showCoins();
};

// Pops a panel's card in (scale 1) or out (scale 0) over one real second,
// stopping a pop still running first, so a quick reopen never ends up half-sized.
void popPanel(Transform* card, bool in);

}  // namespace flail
