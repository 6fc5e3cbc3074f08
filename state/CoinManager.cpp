/*
 * Copies the coin and star totals between memory and the settings store.
 */
#include "state/CoinManager.h"

#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"

namespace flail {

void CoinManager::GetCoin() { coin = PlayerPrefs::GetInt(Keys::COIN); }

// Overwrites the stored total, so call GetCoin before changing `coin`.
void CoinManager::UpCoin() {
    PlayerPrefs::SetInt(Keys::COIN, coin);
    PlayerPrefs::Save();
}

void CoinManager::GetToltalStar() { totalStar = PlayerPrefs::GetInt(Keys::TOTALSTAR); }

// The same rule holds for GetToltalStar and `totalStar`.
void CoinManager::UpTotalStar() {
    PlayerPrefs::SetInt(Keys::TOTALSTAR, totalStar);
    PlayerPrefs::Save();
}

}  // namespace flail
