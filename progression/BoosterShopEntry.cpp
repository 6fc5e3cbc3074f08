/*
 * Sells one kind of booster for coins and keeps the displayed stock in step with the settings
 * store. Loading accepts a known stock key or fails. A purchase then reads the stored stock,
 * changes wallet and stock together, saves once and redraws the labels from the store. The value
 * field is a copy for display, so the store stays the authority.
 */
#include "progression/BoosterShopEntry.h"

#include "match/Hud.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/BoosterManager.h"
#include "progression/BoosterShopPanel.h"
#include "progression/PurchaseBanner.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

// Compares with the bar's own keys, so shop and bar agree on the numbering. An unset name gives
// -1, which callers test before using it as a key.
int BoosterStockKey::index() const {
    for (int i = 0; i < 3; ++i)
        if (name == BoosterManager::stockKey(i)) return i;
    return -1;
}

void FieldCodec<BoosterStockKey>::read(const nlohmann::json& j, BoosterStockKey& out, LoadContext& ctx) {
    FieldCodec<std::string>::read(j, out.name, ctx);
    // The name is already in out.name here, so index can check it and the message can quote it.
    if (out.index() < 0)
        throw LoadError("expected " + std::string(Keys::BOOSTER_HEALTH) + ", " + Keys::BOOSTER_STRENGH + " or " +
                        Keys::BOOSTER_KILL + ", got \"" + out.name + "\"");
}

void BoosterShopEntry::OnEnable() { UpdateBooster(); }

void BoosterShopEntry::Start() {
    // With isActiveButton false no listener is added here, though OnClickBuy stays callable as a
    // registered operation.
    if (isActiveButton && btnBuy) btnBuy->onClick.AddListener([this] { OnClickBuy(); });
    if (!boosterShopPanel) boosterShopPanel = GetComponentInParent<BoosterShopPanel>();
}

void BoosterShopEntry::setValueText(int32_t count) {
    if (txtValue) txtValue->setText("X " + std::to_string(count));
    if (txtNumber) txtNumber->setText(std::to_string(count));
}

void BoosterShopEntry::UpdateBooster() {
    // An entry without a valid key shows 0 rather than querying the store with a meaningless name.
    value = key_Booster.index() < 0 ? 0 : PlayerPrefs::GetInt(key_Booster.name);
    setValueText(value);
}

void BoosterShopEntry::refreshAll() {
    for (BoosterShopEntry* entry : FindObjectsOfType<BoosterShopEntry>()) entry->UpdateBooster();
    if (BoosterManager::instance) BoosterManager::instance->refreshFromStore();
}

void BoosterShopEntry::OnClickBuy() {
    if (key_Booster.index() < 0) return;
    // Having exactly the price is enough. With 250 coins, price 100 and stock 2, a purchase leaves
    // 150 coins and stock 3.
    if (Wallet::coin < price) {
        Log::Debug("Khong du tien");
        return;
    }
    // The stock as stored now: a use or another purchase since the panel
    // opened must not be overwritten.
    value = PlayerPrefs::GetInt(key_Booster.name) + 1;
    Wallet::coin -= price;
    Hud::previousValue = Wallet::coin;
    // Coins and stock together, then one save: a crash never takes the coins
    // without the booster, nor gives the booster for nothing.
    PlayerPrefs::SetInt(Keys::COIN, Wallet::coin);
    PlayerPrefs::SetInt(key_Booster.name, value);
    if (!PlayerPrefs::Save()) Log::Warning("booster shop: the settings could not be saved");
    if (boosterShopPanel) {
        boosterShopPanel->showCoins();
        if (boosterShopPanel->eventbuy) boosterShopPanel->eventbuy->setText(keyUI);
    }
    // Runs after the new stock is in the store, because both the entries and the bar read it from
    // there.
    refreshAll();
}

}  // namespace flail

using flail::BoosterShopEntry;
FLAIL_COMPONENT(BoosterShopEntry) {
    type.field("txtValue", &BoosterShopEntry::txtValue);
    type.field("txtNumber", &BoosterShopEntry::txtNumber);
    type.field("key_Booster", &BoosterShopEntry::key_Booster);
    type.field("keyUI", &BoosterShopEntry::keyUI);
    // The minimum of 0 matters: a negative price would pass the coin test and add coins.
    type.field("price", &BoosterShopEntry::price).min(0);
    type.field("btnBuy", &BoosterShopEntry::btnBuy);
    type.field("isActiveButton", &BoosterShopEntry::isActiveButton);
    type.operation("OnClickBuy", &BoosterShopEntry::OnClickBuy);
    type.operation("UpdateBooster", &BoosterShopEntry::UpdateBooster);
}
