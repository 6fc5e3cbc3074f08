/*
 * Works out which day of the reward cycle the player has reached and offers that day's coins.
 * Awake binds the day buttons; Start then compares the stored date with the device's, moves the
 * cycle on if needed, saves it and unblocks at most one button. A claimed button calls back to
 * clear the other days' flags, refresh the coin labels and close the panel after a delay.
 */
#include "progression/DailyManager.h"

#include <algorithm>

#include "core/WaitForRealSeconds.h"
#include "frontend/StartManager.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/Booster_Item.h"
#include "progression/ButtonGetCoin.h"
#include "state/CoinManager.h"
#include "state/SettingsKeys.h"

namespace flail {

void DailyManager::Awake() {
    // The shortest list sets the number of days, so the loop below stays in range in all three: 7
    // coins, 7 names and 6 buttons give 6 days.
    size_t days = std::min({Coins.size(), nameDay.size(), btnGetCoin.size()});
    if (days != Coins.size() || days != nameDay.size() || days != btnGetCoin.size())
        Log::Error("DailyManager: Coins, nameDay and btnGetCoin differ in length; only " + std::to_string(days) +
                   " days are offered");
    for (size_t i = 0; i < days; ++i)
        if (btnGetCoin[i]) btnGetCoin[i]->_Start(*this, nameDay[i], Coins[i]);
}

void DailyManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an old manager leaves a newer one's
    // registration in place.
    if (Instance.get() == this) Instance = nullptr;
}

void DailyManager::advanceCycle() {
    // Runs from 1 to 6 and wraps: 5 becomes 6, 6 becomes 1, and 0 becomes 1.
    dayCount = dayCount > 5 ? 1 : dayCount + 1;
}

void DailyManager::Start() {
    Instance = this;
    DayLate = PlayerPrefs::GetInt(Keys::DAYLATE);
    dayCount = PlayerPrefs::GetInt(Keys::DAYCOUNT);
    monthLate = PlayerPrefs::GetInt(Keys::MONTHLATE);
    currentDay = Device::dayOfMonth();
    currentMonth = Device::month();

    // Kept to tell below whether this check reached another day.
    int before = dayCount;
    bool firstRun = StartManager::Instance && StartManager::Instance->firstTimePlayGame;
    if (firstRun) {
        dayCount = 1;
    } else if (currentMonth < monthLate) {
        // A new year (or a clock set back): start counting from today, without a reward.
    } else if (currentMonth > monthLate || currentDay > DayLate) {
        // One step however many days have passed: from the 3rd to the 9th moves on by one day. The
        // month is compared first, so 1 February counts as later than 31 January. On the same date
        // the count stays.
        advanceCycle();
    }
    int days = static_cast<int>(btnGetCoin.size());
    // A count the buttons cannot show goes back to day 1, such as 6 with only 5 buttons. A count
    // of 0 does so without a warning.
    if (dayCount < 1 || (days > 0 && dayCount > days)) {
        if (dayCount != 0) Log::Warning("DailyManager: stored day " + std::to_string(dayCount) + " is out of the cycle; back to day 1");
        dayCount = 1;
    }
    // The month is stored at every check, or the same day would count as new again.
    DayLate = currentDay;
    monthLate = currentMonth;

    // The day just reached starts unclaimed, whatever an old cycle left there.
    bool newDay = firstRun || dayCount != before;
    // Must precede the loop below, where check__ reads this flag from the store. Days count from 1
    // and the list from 0, hence the - 1.
    if (newDay && dayCount - 1 < static_cast<int>(nameDay.size())) PlayerPrefs::SetInt(nameDay[dayCount - 1], 0);
    PlayerPrefs::SetInt(Keys::DAYLATE, DayLate);
    PlayerPrefs::SetInt(Keys::DAYCOUNT, dayCount);
    PlayerPrefs::SetInt(Keys::MONTHLATE, monthLate);
    PlayerPrefs::Save();

    // Stays false when today's button is absent or already claimed, which keeps the panel closed.
    bool open = false;
    for (int i = 0; i < days; ++i) {
        ButtonGetCoin* button = btnGetCoin[i].get();
        if (!button) continue;
        bool claimed = button->check__();
        bool today = i == dayCount - 1;
        button->_blockButton(!today || claimed);
        if (today) open = !claimed;
    }
    if (winDaily) winDaily->SetActive(open);
}

// Does not save: the claim in ButtonGetCoin calls this between its own writes and saves them all
// at once. resetAlldayly is the variant that saves.
void DailyManager::clearOtherDays(const std::string& dayName) {
    for (const std::string& name : nameDay)
        if (name != dayName) PlayerPrefs::SetInt(name, 0);
}

void DailyManager::resetAlldayly(const std::string& dayName) {
    clearOtherDays(dayName);
    PlayerPrefs::Save();
}

// Call after the wallet has changed, since both labels are written from CoinManager::coin.
void DailyManager::showTextCoinEffect() {
    std::string wallet = std::to_string(CoinManager::coin);
    if (coinText) coinText->setText(wallet);
    if (booterItem) booterItem->showCoins();
}

void DailyManager::clickBackDaily() {
    if (winDaily) winDaily->SetActive(false);
}

void DailyManager::showStore(GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void DailyManager::rateApp() { Device::openURL(StartManager::linkSharegame); }

void DailyManager::closeSoon() { StartCoroutine(delayClose()); }

Task DailyManager::delayClose() {
    // Counts real time, so the panel closes 1.5 seconds after a claim even if game time is
    // stopped.
    co_await WaitForRealSeconds(1.5f);
    clickBackDaily();
}

}  // namespace flail

using flail::DailyManager;
FLAIL_COMPONENT(DailyManager) {
    type.field("winDaily", &DailyManager::winDaily);
    type.field("nameDay", &DailyManager::nameDay);
    type.field("btnGetCoin", &DailyManager::btnGetCoin);
    type.field("Coins", &DailyManager::Coins);
    type.field("coinText", &DailyManager::coinText);
    type.field("booterItem", &DailyManager::booterItem);
    type.operation("clickBackDaily", &DailyManager::clickBackDaily);
    type.operation("rateApp", &DailyManager::rateApp);
}
