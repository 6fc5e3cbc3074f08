/*
 * Two upgrade prices and two totals live in static fields, loaded from the settings each time the
 * panel is enabled and then changed in place by purchases. Both buttons go through buy, which
 * checks the shared coin balance, updates the fields, saves and redraws. OnEnable has to run
 * before a purchase, since the prices are 0 until then.
 */
#include "progression/IncreaseHealthAndStrength.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/CoinManager.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {
void setLabel(Text* label, int32_t value) {
    if (label) label->setText(std::to_string(value));
}
}  // namespace

// Zero and negative stored numbers also count as unset. The fallback is not written back here: the
// first upgrade turns 20 into 22 and stores that.
int32_t IncreaseHealthAndStrength::storedTotal(const char* key) {
    int32_t total = PlayerPrefs::GetInt(key);
    return total > 0 ? total : kBaseTotal;
}

void IncreaseHealthAndStrength::OnEnable() {
    // The coins come before show, which compares CoinManager::coin with both prices to decide on
    // the covers.
    CoinManager::GetCoin();
    strengthpower = PlayerPrefs::GetInt(Keys::strength);
    healthpower = PlayerPrefs::GetInt(Keys::healthpower);
    incTotalhealth = storedTotal(Keys::incTotalhealth);
    incTotalstrength = storedTotal(Keys::incTotalstrength);
    show();
}

void IncreaseHealthAndStrength::show() {
    setLabel(healthPrice, healthpower);
    setLabel(strengthPrice, strengthpower);
    setLabel(healthTotal, incTotalhealth);
    setLabel(strengthTotal, incTotalstrength);
    setLabel(coinText, CoinManager::coin);
    // Strictly less, as in buy: with exactly the price in coins the upgrade stays uncovered.
    if (blockImage1) blockImage1->SetActive(CoinManager::coin < healthpower);
    if (blockImage2) blockImage2->SetActive(CoinManager::coin < strengthpower);
}

// price and total refer to the static fields, so show sees the change at once. With 250 coins, a
// price of 100 and a total of 20, a purchase leaves 150 coins, a price of 200 and a total of 22;
// the redraw then covers the upgrade, as 150 < 200.
bool IncreaseHealthAndStrength::buy(int32_t& price, int32_t& total, const char* priceKey, const char* totalKey,
                                    GameObject* block) {
    if (CoinManager::coin < price) {
        if (block) block->SetActive(true);
        return false;
    }
    CoinManager::coin -= price;
    price += kPriceStep;
    total += kStep;
    // Coins, price and total in one save: a crash never charges without the upgrade.
    PlayerPrefs::SetInt(Keys::COIN, CoinManager::coin);
    PlayerPrefs::SetInt(priceKey, price);
    PlayerPrefs::SetInt(totalKey, total);
    // A failed save is only logged: the new values stay in the static fields and the purchase
    // still returns true.
    if (!PlayerPrefs::Save()) Log::Warning("upgrade: the settings could not be saved");
    show();
    return true;
}

void IncreaseHealthAndStrength::healthFun() {
    buy(healthpower, incTotalhealth, Keys::healthpower, Keys::incTotalhealth, blockImage1);
}

void IncreaseHealthAndStrength::strengthFun() {
    buy(strengthpower, incTotalstrength, Keys::strength, Keys::incTotalstrength, blockImage2);
}

}  // namespace flail

using flail::IncreaseHealthAndStrength;
FLAIL_COMPONENT(IncreaseHealthAndStrength) {
    type.field("healthPrice", &IncreaseHealthAndStrength::healthPrice);
    type.field("strengthPrice", &IncreaseHealthAndStrength::strengthPrice);
    type.field("coinText", &IncreaseHealthAndStrength::coinText);
    type.field("healthTotal", &IncreaseHealthAndStrength::healthTotal);
    type.field("strengthTotal", &IncreaseHealthAndStrength::strengthTotal);
    type.field("blockImage1", &IncreaseHealthAndStrength::blockImage1);
    type.field("blockImage2", &IncreaseHealthAndStrength::blockImage2);
    type.operation("healthFun", &IncreaseHealthAndStrength::healthFun);
    type.operation("strengthFun", &IncreaseHealthAndStrength::strengthFun);
}
