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

// A player back for more: Classic open, the privacy notice and the tutorial
// seen, today's reward claimed, so the menu opens on its start panel.
inline void returningPlayerSave() {
    PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
    PlayerPrefs::SetInt(Keys::Classicunlocked, 1);
    PlayerPrefs::SetInt(Keys::Classic1, 4);
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    PlayerPrefs::SetInt(Keys::NEVERSHOWAGAIN, 1);
    claimTodaysDailyReward();
}

}  // namespace flail::test
