/*
 * Handles the claim of one day's reward. The daily manager first calls _Start to bind the day and
 * its coins, then check__ and _blockButton to set the state. A click records the claim, pays the
 * coins and has the manager refresh its labels and close the panel.
 */
#include "progression/ButtonGetCoin.h"

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/DailyManager.h"
#include "state/CoinManager.h"
#include "state/SettingsKeys.h"

namespace flail {

// Adds a click listener at each call, so call it once per button.
void ButtonGetCoin::_Start(DailyManager& owner, const std::string& dayName, int coins) {
    owner_ = &owner;
    day = dayName;
    coin = std::to_string(coins);
    if (btn) btn->onClick.AddListener([this] { onClickBtn(); });
    if (txtTitle) txtTitle->setText(day);
    if (txtCoin) txtCoin->setText(coin);
}

void ButtonGetCoin::_blockButton(bool blocked) {
    if (block) block->SetActive(blocked);
    if (btn) btn->interactable = !blocked;
}

bool ButtonGetCoin::check__() {
    // Only a stored 1 counts as claimed. The result is cached in coinGeted, which onClickBtn tests
    // before paying.
    coinGeted = PlayerPrefs::GetInt(day) == 1;
    return coinGeted;
}

void ButtonGetCoin::onClickBtn() {
    if (coinGeted || day.empty()) return;
    coinGeted = true;
    // Flag, other days and wallet first, then one save: a crash never pays
    // without recording the claim, nor records it without paying.
    PlayerPrefs::SetInt(day, 1);
    if (owner_) owner_->clearOtherDays(day);
    // std::stoi throws on text that is not a number; _Start fills coin from an int.
    CoinManager::coin += std::stoi(coin);
    PlayerPrefs::SetInt(Keys::COIN, CoinManager::coin);
    if (!PlayerPrefs::Save()) Log::Warning("daily reward: the settings could not be saved");
    if (owner_) {
        owner_->showTextCoinEffect();
        owner_->closeSoon();
    }
    _blockButton(true);
}

}  // namespace flail

using flail::ButtonGetCoin;
FLAIL_COMPONENT(ButtonGetCoin) {
    type.field("txtTitle", &ButtonGetCoin::txtTitle);
    type.field("txtCoin", &ButtonGetCoin::txtCoin);
    type.field("btn", &ButtonGetCoin::btn);
    type.field("block", &ButtonGetCoin::block);
    type.operation("onClickBtn", &ButtonGetCoin::onClickBtn);
}
