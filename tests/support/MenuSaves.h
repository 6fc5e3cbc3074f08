#pragma once
// Saves of a returning player, as the menu tests start from them.
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/SettingsKeys.h"

namespace flail::test {

// Today's daily reward is already claimed, so its window stays shut.
inline void claimTodaysDailyReward() {
    PlayerPrefs::SetInt(Keys::DAYCOUNT, 1);
    PlayerPrefs::SetInt(Keys::DAYLATE, Device::dayOfMonth());
    PlayerPrefs::SetInt(Keys::MONTHLATE, Device::month());
    PlayerPrefs::SetInt("Day 1", 1);
}

}  // namespace flail::test
