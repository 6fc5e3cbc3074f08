/*
 * Sells one booster at a time for coins and keeps the labels in step with the stored stock. A
 * purchase reads the stock afresh, writes coins and stock, saves once, then updates the shop
 * panel, the banner and the entries found in the scene. The settings hold the real count, while
 * value is only the last reading. An entry whose key matches no stock key shows 0 and sells
 * nothing.
 */
#include "progression/Item_Booster.h"

#include "match/GUIScreenSpace.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/BoosterManager.h"
#include "progression/Booster_Item.h"
#include "progression/EventAnimBuyCompleted.h"
#include "state/CoinManager.h"
#include "state/SettingsKeys.h"

namespace flail {

// The position comes from BoosterManager::stockKey, so the order there decides the number returned
// here.
int BoosterStockKey::index() const {
    for (int i = 0; i < 3; ++i)
        if (name == BoosterManager::stockKey(i)) return i;
    return -1;
}

// A key given in the data but unknown stops the load here. The tests for -1 elsewhere therefore
// serve entries whose key was never read.
void FieldCodec<BoosterStockKey>::read(const nlohmann::json& j, BoosterStockKey& out, LoadContext& ctx) {
    FieldCodec<std::string>::read(j, out.name, ctx);
    if (out.index() < 0)
        throw LoadError("expected " + std::string(Keys::BOOSTER_HEALTH) + ", " + Keys::BOOSTER_STRENGH + " or " +
                        Keys::BOOSTER_KILL + ", got \"" + out.name + "\"");
}

void Item_Booster::OnEnable() { UpdateBooster(); }

void Item_Booster::Start() {
    // With isACtiveBtn off no listener is added, and OnClickBuy is reached only through its
    // registered operation. Connecting the same button to both would buy twice per click.
    if (isACtiveBtn && btnBuy) btnBuy->onClick.AddListener([this] { OnClickBuy(); });
    if (!booster_item) booster_item = GetComponentInParent<Booster_Item>();
}

void Item_Booster::setValueText(int32_t count) {
    if (txtValue) txtValue->setText("X " + std::to_string(count));
    if (txtNumber) txtNumber->setText(std::to_string(count));
}

void Item_Booster::UpdateBooster() {
    value = key_Booster.index() < 0 ? 0 : PlayerPrefs::GetInt(key_Booster.name);
    setValueText(value);
}

void Item_Booster::refreshAll() {
    for (Item_Booster* entry : FindObjectsOfType<Item_Booster>()) entry->UpdateBooster();
    if (BoosterManager::instance) BoosterManager::instance->refreshFromStore();
}

void Item_Booster::OnClickBuy() {
    if (key_Booster.index() < 0) return;
    // Exactly the price is enough: 50 coins buy a booster priced 50 and leave 0. A refusal changes
    // nothing and is only logged.
    if (CoinManager::coin < price) {
        Log::Debug("Khong du tien");
        return;
    }
    // The stock as stored now: a use or another purchase since the panel
    // opened must not be overwritten.
    value = PlayerPrefs::GetInt(key_Booster.name) + 1;
    CoinManager::coin -= price;
    GUIScreenSpace::previousValue = CoinManager::coin;
    // Coins and stock together, then one save: a crash never takes the coins
    // without the booster, nor gives the booster for nothing.
    PlayerPrefs::SetInt(Keys::COIN, CoinManager::coin);
    PlayerPrefs::SetInt(key_Booster.name, value);
    if (!PlayerPrefs::Save()) Log::Warning("booster shop: the settings could not be saved");
    if (booster_item) {
        booster_item->showCoins();
        if (booster_item->eventbuy) booster_item->eventbuy->setText(keyUI);
    }
    // Runs after the new stock has been written, because the entries and the booster bar read the
    // store again. This entry's own labels are updated by the same call.
    refreshAll();
}

}  // namespace flail

using flail::Item_Booster;
FLAIL_COMPONENT(Item_Booster) {
    type.field("txtValue", &Item_Booster::txtValue);
    type.field("txtNumber", &Item_Booster::txtNumber);
    type.field("key_Booster", &Item_Booster::key_Booster);
    type.field("keyUI", &Item_Booster::keyUI);
    // A negative price would pass the coin test and add coins with each purchase, hence the lower
    // bound. A price of 0 makes the booster free.
    type.field("price", &Item_Booster::price).min(0);
    type.field("btnBuy", &Item_Booster::btnBuy);
    type.field("isACtiveBtn", &Item_Booster::isACtiveBtn);
    type.operation("OnClickBuy", &Item_Booster::OnClickBuy);
    type.operation("UpdateBooster", &Item_Booster::UpdateBooster);
}
