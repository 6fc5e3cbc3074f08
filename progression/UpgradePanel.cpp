/*
 * Sells health and strength upgrades for coins. OnEnable loads prices and totals from the settings
 * into static fields, and show() paints them together with the covers. Both purchase operations go
 * through buy(), which changes its price and total by reference, saves them with the coins and
 * repaints.
 */
#include "progression/UpgradePanel.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

namespace {
void setLabel(Text* label, int32_t value) {
    if (label) label->setText(std::to_string(value));
}
}  // namespace

int32_t UpgradePanel::storedTotal(const char* key) {
    int32_t total = PlayerPrefs::GetInt(key);
    // The base is not written back: the first purchase stores 22, the base 20 plus one step.
    return total > 0 ? total : kBaseTotal;
}

void UpgradePanel::OnEnable() {
    Wallet::GetCoin();
    // The key named strength holds the upgrade's price; the total lies under incTotalstrength.
    strengthpower = PlayerPrefs::GetInt(Keys::strength);
    healthpower = PlayerPrefs::GetInt(Keys::healthpower);
    incTotalhealth = storedTotal(Keys::incTotalhealth);
    incTotalstrength = storedTotal(Keys::incTotalstrength);
    show();
}

void UpgradePanel::show() {
    setLabel(healthPrice, healthpower);
    setLabel(strengthPrice, strengthpower);
    setLabel(healthTotal, incTotalhealth);
    setLabel(strengthTotal, incTotalstrength);
    setLabel(coinText, Wallet::coin);
    // Having exactly the price is enough to buy, matching the test in buy().
    if (blockImage1) blockImage1->SetActive(Wallet::coin < healthpower);
    if (blockImage2) blockImage2->SetActive(Wallet::coin < strengthpower);
}

bool UpgradePanel::buy(int32_t& price, int32_t& total, const char* priceKey, const char* totalKey,
                                    GameObject* block) {
    if (Wallet::coin < price) {
        if (block) block->SetActive(true);
        return false;
    }
    // The price is charged before it is raised. With 250 coins, price 100 and total 20, a purchase
    // leaves 150 coins, price 200 and total 22.
    Wallet::coin -= price;
    price += kPriceStep;
    total += kStep;
    // Coins, price and total in one save: a crash never charges without the upgrade.
    PlayerPrefs::SetInt(Keys::COIN, Wallet::coin);
    PlayerPrefs::SetInt(priceKey, price);
    PlayerPrefs::SetInt(totalKey, total);
    if (!PlayerPrefs::Save()) Log::Warning("upgrade: the settings could not be saved");
    // Repaints both upgrades, since the coins just spent can put the other one out of reach too.
    show();
    return true;
}

void UpgradePanel::healthFun() {
    buy(healthpower, incTotalhealth, Keys::healthpower, Keys::incTotalhealth, blockImage1);
}

void UpgradePanel::strengthFun() {
    buy(strengthpower, incTotalstrength, Keys::strength, Keys::incTotalstrength, blockImage2);
}

}  // namespace flail

using flail::UpgradePanel;
FLAIL_COMPONENT(UpgradePanel) {
    type.field("healthPrice", &UpgradePanel::healthPrice);
    type.field("strengthPrice", &UpgradePanel::strengthPrice);
    type.field("coinText", &UpgradePanel::coinText);
    type.field("healthTotal", &UpgradePanel::healthTotal);
    type.field("strengthTotal", &UpgradePanel::strengthTotal);
    type.field("blockImage1", &UpgradePanel::blockImage1);
    type.field("blockImage2", &UpgradePanel::blockImage2);
    type.operation("healthFun", &UpgradePanel::healthFun);
    type.operation("strengthFun", &UpgradePanel::strengthFun);
}
