/*
 * Lets the player claim one day's coins and shows whether that is possible. The owner calls _Start
 * with the name and amount, then check__ and _blockButton to set the starting state. A click
 * records the claim, pays the wallet, saves, and reports back to the owner.
 */
#include "progression/DailyRewardDay.h"

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/DailyReward.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

void DailyRewardDay::_Start(DailyReward& owner, const std::string& dayName, int coins) {
    owner_ = &owner;
    day = dayName;
    coin = std::to_string(coins);
    if (btn) btn->onClick.AddListener([this] { onClickBtn(); });
    if (txtTitle) txtTitle->setText(day);
    if (txtCoin) txtCoin->setText(coin);
}

void DailyRewardDay::_blockButton(bool blocked) {
    if (block) block->SetActive(blocked);
    if (claimHint) claimHint->SetActive(!blocked);
    if (btn) btn->interactable = !blocked;
}

bool DailyRewardDay::check__() {
    // A value other than 1, including the default for a day never claimed, counts as unclaimed.
    coinGeted = PlayerPrefs::GetInt(day) == 1;
    return coinGeted;
}

void DailyRewardDay::onClickBtn() {
    // coinGeted is set right below, so a second click before the window closes pays nothing. An
    // empty day means _Start has not supplied a flag key or an amount for stoi to parse.
    if (coinGeted || day.empty()) return;
    coinGeted = true;
    // Flag, other days and wallet first, then one save: a crash never pays
    // without recording the claim, nor records it without paying.
    PlayerPrefs::SetInt(day, 1);
    if (owner_) owner_->clearOtherDays(day);
    Wallet::coin += std::stoi(coin);
    PlayerPrefs::SetInt(Keys::COIN, Wallet::coin);
    if (!PlayerPrefs::Save()) Log::Warning("daily reward: the settings could not be saved");
    if (owner_) {
        // The labels read Wallet::coin, so this follows the payment.
        owner_->showTextCoinEffect();
        owner_->closeSoon();
    }
    _blockButton(true);
}

}  // namespace flail

using flail::DailyRewardDay;
FLAIL_COMPONENT(DailyRewardDay) {
    type.field("txtTitle", &DailyRewardDay::txtTitle);
    type.field("txtCoin", &DailyRewardDay::txtCoin);
    type.field("btn", &DailyRewardDay::btn);
    type.field("block", &DailyRewardDay::block);
    type.field("claimHint", &DailyRewardDay::claimHint);
    type.operation("onClickBtn", &DailyRewardDay::onClickBtn);
}
