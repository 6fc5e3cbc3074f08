/*
 * Hands out one coin reward per day of a repeating cycle. Awake gives each day button its name and
 * coins. Start then compares today's date with the stored one, advances the cycle if needed, saves
 * it and opens the window while today's reward is unclaimed. A claim happens in the day button,
 * which calls back here to clear the other flags, refresh the coin labels and close the window
 * after a delay. Closing by hand runs through the same claim.
 */
#include "progression/DailyReward.h"

#include <algorithm>

#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/BoosterShopPanel.h"
#include "progression/DailyRewardDay.h"
#include "progression/MenuEvents.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

void DailyReward::Awake() {
    // The three lists are matched by position, so the shortest sets the limit: lengths 6, 6 and 5
    // give five days.
    size_t days = std::min({Coins.size(), nameDay.size(), btnGetCoin.size()});
    if (days != Coins.size() || days != nameDay.size() || days != btnGetCoin.size())
        Log::Error("DailyReward: Coins, nameDay and btnGetCoin differ in length; only " + std::to_string(days) +
                   " days are offered");
    // Must happen before Start, whose check__ calls look up the claim flag by the day name set
    // here.
    for (size_t i = 0; i < days; ++i)
        if (btnGetCoin[i]) btnGetCoin[i]->_Start(*this, nameDay[i], Coins[i]);
}

void DailyReward::OnDestroy() {
    // Clears the pointer only if it is still this object, so a later instance that has replaced it
    // stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void DailyReward::advanceCycle() {
    // Day 5 goes to 6, and 6 goes back to 1. A stored 0 becomes day 1.
    dayCount = dayCount > 5 ? 1 : dayCount + 1;
}

void DailyReward::Start() {
    Instance = this;
    DayLate = PlayerPrefs::GetInt(Keys::DAYLATE);
    dayCount = PlayerPrefs::GetInt(Keys::DAYCOUNT);
    monthLate = PlayerPrefs::GetInt(Keys::MONTHLATE);
    currentDay = Device::dayOfMonth();
    currentMonth = Device::month();

    int before = dayCount;
    // The callback may be unset, in which case this counts as an ordinary run.
    bool firstRun = MenuEvents::firstRun && MenuEvents::firstRun();
    // A later day of the month, or else a later month, is a new day; no year is kept.
    if (firstRun) dayCount = 1;
    else if (currentDay > DayLate || currentMonth > monthLate) advanceCycle();
    int days = static_cast<int>(btnGetCoin.size());
    // Past this block dayCount is at least 1, so dayCount - 1 is a valid lower index for the
    // lists. Fewer buttons than cycle days also lead back to day 1.
    if (dayCount < 1 || (days > 0 && dayCount > days)) {
        if (dayCount != 0) Log::Warning("DailyReward: stored day " + std::to_string(dayCount) + " is out of the cycle; back to day 1");
        dayCount = 1;
    }
    // The month is stored at every check, or the same day would count as new again.
    DayLate = currentDay;
    monthLate = currentMonth;

    // The day just reached starts unclaimed, whatever an old cycle left there.
    bool newDay = firstRun || dayCount != before;
    // The reset has to precede the button loop, which reads these flags to decide what is claimed.
    if (newDay && dayCount - 1 < static_cast<int>(nameDay.size())) PlayerPrefs::SetInt(nameDay[dayCount - 1], 0);
    PlayerPrefs::SetInt(Keys::DAYLATE, DayLate);
    PlayerPrefs::SetInt(Keys::DAYCOUNT, dayCount);
    PlayerPrefs::SetInt(Keys::MONTHLATE, monthLate);
    PlayerPrefs::Save();

    bool open = false;
    for (int i = 0; i < days; ++i) {
        DailyRewardDay* button = btnGetCoin[i].get();
        if (!button) continue;
        // Called for every existing button, not just today's, since it also refreshes the
        // coinGeted field that blocks a repeated claim.
        bool claimed = button->check__();
        bool today = i == dayCount - 1;
        button->_blockButton(!today || claimed);
        // If today's button is absent, open stays false and the window is hidden.
        if (today) open = !claimed;
    }
    if (winDaily) winDaily->SetActive(open);
}

void DailyReward::clearOtherDays(const std::string& dayName) {
    for (const std::string& name : nameDay)
        if (name != dayName) PlayerPrefs::SetInt(name, 0);
}

void DailyReward::resetAlldayly(const std::string& dayName) {
    clearOtherDays(dayName);
    PlayerPrefs::Save();
}

void DailyReward::showTextCoinEffect() {
    std::string wallet = std::to_string(Wallet::coin);
    if (coinText) coinText->setText(wallet);
    if (boosterItem) boosterItem->showCoins();
}

// Closing never forfeits the day: an unclaimed reward is claimed on the way out.
void DailyReward::clickBackDaily() {
    // A window already hidden claims nothing. The claim made here also starts the delayed close,
    // which later finds the window hidden and merely hides it again.
    if (winDaily && winDaily->activeSelf() && dayCount >= 1 && dayCount <= static_cast<int>(btnGetCoin.size())) {
        DailyRewardDay* today = btnGetCoin[dayCount - 1].get();
        if (today && !today->check__()) today->onClickBtn();
    }
    if (winDaily) winDaily->SetActive(false);
}

void DailyReward::showStore(GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void DailyReward::rateApp() { Device::openURL(linkSharegame); }

void DailyReward::closeSoon() { StartCoroutine(delayClose()); }

Task DailyReward::delayClose() {
    // Real time lets the window close even while game time is stopped.
    co_await WaitForSecondsRealtime(1.5f);
    clickBackDaily();
}

}  // namespace flail

using flail::DailyReward;
FLAIL_COMPONENT(DailyReward) {
    type.field("winDaily", &DailyReward::winDaily);
    type.field("nameDay", &DailyReward::nameDay);
    type.field("btnGetCoin", &DailyReward::btnGetCoin);
    type.field("Coins", &DailyReward::Coins);
    type.field("coinText", &DailyReward::coinText);
    type.field("boosterItem", &DailyReward::boosterItem);
    type.operation("clickBackDaily", &DailyReward::clickBackDaily);
    type.operation("rateApp", &DailyReward::rateApp);
}
