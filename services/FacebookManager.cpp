/*
 * Pays two one-time coin rewards and covers the button of each one already used. Awake loads the
 * stored flags into the static invite and share. A button's handler opens its configured link and,
 * only if that worked, goes on to claim, which disarms the flag, pays through CoinManager and
 * refreshes the labels. The stored flags decide what can be claimed after a restart.
 */
#include "services/FacebookManager.h"

#include "frontend/MainMenuScript.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/EventAnimBuyCompleted.h"
#include "state/CoinManager.h"
#include "state/SettingsKeys.h"

namespace flail {
namespace {

// No key yet is a fresh install, which has not claimed the reward.
bool armedIn(const char* key) { return !PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key) == 1; }

// False for a link that is not configured as well as for one the device did not open, and the
// callers pay nothing on false.
bool openLink(const char* name) {
    std::string url = configuredLink(name);
    if (!url.empty() && Device::openURL(url)) return true;
    Log::Warning("link not opened: \"" + url + "\"");
    return false;
}

}  // namespace

// A cover is the opposite of its flag: a missing key or a stored 1 hides it, any other stored
// value shows it.
void FacebookManager::Awake() {
    Instance = this;
    invite = armedIn(Keys::FB_INVITE);
    share = armedIn(Keys::FB_SHARE);
    show(blockInvite.get(), !invite);
    show(blockShare.get(), !share);
}

void FacebookManager::Start() { show(faceWindow.get(), false); }

void FacebookManager::OnDestroy() {
    // Cleared only while it still points here, so the late end of an old object does not wipe out
    // a newer one that has registered itself.
    if (Instance.get() == this) Instance = nullptr;
}

void FacebookManager::activeFaceWindow(bool state) { show(faceWindow.get(), state); }

void FacebookManager::resetInvite_Share(bool state) {
    show(blockInvite.get(), !state);
    show(blockShare.get(), !state);
    invite = share = state;
    // Disarming stays in memory: the stored keys are untouched, so the next Awake brings back
    // whatever they say.
    if (!state) return;
    PlayerPrefs::SetInt(Keys::FB_INVITE, 1);
    PlayerPrefs::SetInt(Keys::FB_SHARE, 1);
    PlayerPrefs::Save();
}

void FacebookManager::AddCoinOnShare() { claim(share, blockShare.get(), Keys::FB_SHARE); }
void FacebookManager::AddCoinOnInvite() { claim(invite, blockInvite.get(), Keys::FB_INVITE); }

// The coins and the claimed flag go to disk in one save: a crash between two
// saves would let the reward be paid again.
void FacebookManager::claim(bool& armed, GameObject* cover, const char* key) {
    if (!armed) return;
    // `armed` refers to the static share or invite itself, so clearing it first makes a second
    // press return at the check above.
    armed = false;
    show(cover, true);
    // Reads the stored wallet first, because UpCoin writes the whole total back and a stale `coin`
    // would overwrite newer savings. A stored 120 becomes 170.
    CoinManager::GetCoin();
    CoinManager::coin += kRewardCoins;
    // Has to stay ahead of UpCoin, whose Save is the one that writes this flag along with the
    // coins.
    PlayerPrefs::SetInt(key, 0);
    CoinManager::UpCoin();
    if (buyComplete) buyComplete->setTextCoin(std::string("+").append(std::to_string(kRewardCoins)));
    if (coinText) coinText->setText(std::to_string(CoinManager::coin));
}

// Sharing works after the reward is claimed too; it just pays nothing more.
void FacebookManager::shareGame() {
    // The reward follows the opening of the link; nothing here learns whether the player then
    // shared anything.
    if (openLink("shareGame")) AddCoinOnShare();
}

void FacebookManager::inviteFriends() {
    if (openLink("inviteFriends")) AddCoinOnInvite();
}

}  // namespace flail

using flail::FacebookManager;
FLAIL_COMPONENT(FacebookManager) {
    type.field("buyComplete", &FacebookManager::buyComplete);
    type.field("faceWindow", &FacebookManager::faceWindow);
    type.field("blockShare", &FacebookManager::blockShare);
    type.field("blockInvite", &FacebookManager::blockInvite);
    type.field("coinText", &FacebookManager::coinText);
    type.operation("activeFaceWindow", &FacebookManager::activeFaceWindow);
    type.operation("AddCoinOnShare", &FacebookManager::AddCoinOnShare);
    type.operation("AddCoinOnInvite", &FacebookManager::AddCoinOnInvite);
    type.operation("shareGame", &FacebookManager::shareGame);
    type.operation("inviteFriends", &FacebookManager::inviteFriends);
}
