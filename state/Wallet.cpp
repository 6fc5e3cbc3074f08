/*
 * Moves the coin and star totals between memory and PlayerPrefs, saving right after each write.
 */
#include "state/Wallet.h"

#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"

namespace flail {

// Overwrites `coin`, so a change not yet passed to UpCoin is lost.
void Wallet::GetCoin() { coin = PlayerPrefs::GetInt(Keys::COIN); }

void Wallet::UpCoin() {
    PlayerPrefs::SetInt(Keys::COIN, coin);
    PlayerPrefs::Save();
}

void Wallet::GetTotalStar() { totalStar = PlayerPrefs::GetInt(Keys::TOTALSTAR); }

void Wallet::UpTotalStar() {
    PlayerPrefs::SetInt(Keys::TOTALSTAR, totalStar);
    PlayerPrefs::Save();
}

}  // namespace flail
