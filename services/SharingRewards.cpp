/*
 * Pays the one-time share and invite rewards and keeps the panel's covers and the menu label in
 * step with them. Awake loads both claim flags from the settings store into the static invite and
 * share, and the rest of the class works from those. A button opens its link first, and only a
 * link that opened leads to claim, which disarms the flag, pays the coins and refreshes the
 * labels.
 */
#include "services/SharingRewards.h"

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/PurchaseBanner.h"
#include "state/ProjectLinks.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {
namespace {

// No key yet is a fresh install, which has not claimed the reward.
bool armedIn(const char* key) { return !PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key) == 1; }

bool openLink(const char* name) {
    std::string url = configuredLink(name);
    // An empty link is never handed to the device; it counts as a failure, so it is logged and no
    // reward follows.
    if (!url.empty() && Device::openURL(url)) return true;
    Log::Warning("link not opened: \"" + url + "\"");
    return false;
}

}  // namespace

void SharingRewards::Awake() {
    Instance = this;
    invite = armedIn(Keys::FB_INVITE);
    share = armedIn(Keys::FB_SHARE);
    // A cover is the inverse of its flag: shown once the reward is claimed, hidden while it can
    // still be claimed.
    show(blockInvite.get(), !invite);
    show(blockShare.get(), !share);
    showMenuLabel();
}

void SharingRewards::showMenuLabel() {
    if (!menuLabel) return;
    menuLabel->setText(invite || share ? "SHARE +" + std::to_string(kRewardCoins) : std::string("SHARE"));
}

void SharingRewards::Start() { show(faceWindow.get(), false); }

void SharingRewards::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer panel that has already
    // registered itself is kept.
    if (Instance.get() == this) Instance = nullptr;
}

void SharingRewards::activeFaceWindow(bool state) { show(faceWindow.get(), state); }

void SharingRewards::resetInvite_Share(bool state) {
    show(blockInvite.get(), !state);
    show(blockShare.get(), !state);
    invite = share = state;
    showMenuLabel();
    // With false the change lives in memory alone, so the next Awake goes back to whatever the
    // store holds.
    if (!state) return;
    PlayerPrefs::SetInt(Keys::FB_INVITE, 1);
    PlayerPrefs::SetInt(Keys::FB_SHARE, 1);
    PlayerPrefs::Save();
}

void SharingRewards::AddCoinOnShare() { claim(share, blockShare.get(), Keys::FB_SHARE); }
void SharingRewards::AddCoinOnInvite() { claim(invite, blockInvite.get(), Keys::FB_INVITE); }

// The coins and the claimed flag go to disk in one save: a crash between two
// saves would let the reward be paid again.
void SharingRewards::claim(bool& armed, GameObject* cover, const char* key) {
    if (!armed) return;
    // armed refers to the static share or invite itself, so clearing it blocks a second payment
    // and also lets showMenuLabel below drop the "+50" once both are used.
    armed = false;
    show(cover, true);
    Wallet::GetCoin();
    Wallet::coin += kRewardCoins;
    // Must stay ahead of UpCoin, so that the claimed flag is already set when the coins are saved.
    PlayerPrefs::SetInt(key, 0);
    Wallet::UpCoin();
    if (buyComplete) buyComplete->setTextCoin(std::string("+").append(std::to_string(kRewardCoins)));
    if (coinText) coinText->setText(std::to_string(Wallet::coin));
    showMenuLabel();
}

// Sharing works after the reward is claimed too; it just pays nothing more.
void SharingRewards::shareGame() {
    if (openLink("shareGame")) AddCoinOnShare();
}

void SharingRewards::inviteFriends() {
    if (openLink("inviteFriends")) AddCoinOnInvite();
}

}  // namespace flail

using flail::SharingRewards;
FLAIL_COMPONENT(SharingRewards) {
    type.field("buyComplete", &SharingRewards::buyComplete);
    type.field("faceWindow", &SharingRewards::faceWindow);
    type.field("blockShare", &SharingRewards::blockShare);
    type.field("blockInvite", &SharingRewards::blockInvite);
    type.field("coinText", &SharingRewards::coinText);
    type.field("menuLabel", &SharingRewards::menuLabel);
    type.operation("activeFaceWindow", &SharingRewards::activeFaceWindow);
    type.operation("AddCoinOnShare", &SharingRewards::AddCoinOnShare);
    type.operation("AddCoinOnInvite", &SharingRewards::AddCoinOnInvite);
    type.operation("shareGame", &SharingRewards::shareGame);
    type.operation("inviteFriends", &SharingRewards::inviteFriends);
}
