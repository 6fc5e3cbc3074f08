/*
 * Decides whether the player is new and seeds the settings store if so. A marker other than 1
 * triggers a scan of the stored keys, which picks between putting the marker back and writing the
 * defaults. Either path saves before the wallet is read.
 */
#include "state/FirstRun.h"

#include <set>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {
namespace {
// Anything beyond the options is what a player has played for. A save that
// holds some of it has been through the first run, whatever its marker says
// (a damaged or deleted marker must not reset coins and levels).
bool holdsProgress() {
    static const std::set<std::string_view> options = {Keys::FirstTimePlayGame, Keys::MUSIC,          Keys::SOUND,
                                                       Keys::VIBRATION,         Keys::GAMESPEED,      Keys::JOY_LEFT,
                                                       Keys::NEVERSHOWAGAIN,    Keys::privacyPanel};
    // A key counts by being present, whatever its value: a stored COIN of 0 is still progress. One
    // key outside the options settles it.
    for (const std::string& key : PlayerPrefs::store().keys())
        if (!options.count(key)) return true;
    return false;
}
}  // namespace

FirstRunResult runFirstRunBlock() {
    Time::setTimeScale(1);
    FirstRunResult result;
    result.loadLevel = PlayerPrefs::GetInt(Keys::ToLevel) == 1;
    result.firstTimePlayGame = PlayerPrefs::GetInt(Keys::FirstTimePlayGame) != 1;
    // Must come before the seeding below, which itself writes COIN and other progress keys and
    // would make this test true.
    if (result.firstTimePlayGame && holdsProgress()) {
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        PlayerPrefs::Save();
        result.firstTimePlayGame = false;
    }
    if (result.firstTimePlayGame) {
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        // 4 is the star record for open without stars, and "Classic1" is what
        // levelStars("Classic", 1) builds, so level 1 starts unlocked.
        PlayerPrefs::SetInt(Keys::Classic1, 4);
        PlayerPrefs::SetInt(Keys::COIN, 300);
        PlayerPrefs::SetInt(Keys::MUSIC, 1);
        PlayerPrefs::SetInt(Keys::SOUND, 1);
        PlayerPrefs::SetInt(Keys::VIBRATION, 0);
        PlayerPrefs::SetInt(Keys::BOOSTER_HEALTH, 10000000);
        PlayerPrefs::SetInt(Keys::BOOSTER_STRENGH, 1);
        PlayerPrefs::SetInt(Keys::BOOSTER_KILL, 1);
        PlayerPrefs::SetInt(Keys::DAYLATE, Device::dayOfMonth());
        PlayerPrefs::SetInt(Keys::MONTHLATE, Device::month());
        PlayerPrefs::SetInt(Keys::DAYCOUNT, 1);
        PlayerPrefs::SetInt(Keys::strength, 100);
        PlayerPrefs::SetInt(Keys::healthpower, 100);
        PlayerPrefs::SetFloat(Keys::GAMESPEED, 5.0f);
        MatchFlags::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
        PlayerPrefs::SetInt(Keys::currentLevelName, 0);
        PlayerPrefs::SetInt(Keys::currentLevel, 1);
        // The same key that modeUnlocked("Classic") builds.
        PlayerPrefs::SetInt(Keys::Classicunlocked, 1);
        PlayerPrefs::SetInt(Keys::countLevel, 0);
        PlayerPrefs::SetInt(Keys::LevelCompleted, 1);
        PlayerPrefs::SetInt(Keys::incTotalhealth, 20);
        PlayerPrefs::SetInt(Keys::incTotalstrength, 20);
        PlayerPrefs::Save();
    }
    // Runs on every call, and after the seeding, so a new player's 300 coins are already stored.
    Wallet::GetCoin();
    return result;
}

}  // namespace flail
