#include "services/RewardButton.h"

#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "progression/BoosterManager.h"
#include "services/RewardedVideoPicker.h"
#include "state/MatchFlags.h"
#include "state/Wallet.h"

namespace flail {

void RewardButton::WatchRewardedVideo() {
    RewardedVideoPicker::callBackObject = &gameObject();
    if (RewardedVideoPicker::instance) RewardedVideoPicker::instance->CallRewardedVideoAd();
    else Log::Warning("ads: no rewarded video caller in the game");
}

void RewardButton::VideoWatches() {
    if (doubleReward) {
        doubleCoins();
    } else if (type == "power") {
        // On the booster bar, which outlives this button's screen: the kill
        // lands even when the screen closes within its half second.
        if (Roster::Instance) Roster::Instance->findEnemies();
        if (BoosterManager* bar = BoosterManager::instance) bar->StartCoroutine(bar->delayBOOSTER_KILL());
    } else if (type == "health") {
        if (BoosterManager::instance) BoosterManager::instance->HealthUp();
        if (LevelScreens::healthUpbtn) LevelScreens::healthUpbtn->SetActive(false);
    } else if (type == "revive") {
        revive();
    } else {
        Wallet::GetCoin();
        Wallet::coin += kCoinReward;
        Wallet::UpCoin();
        if (coinBalance) coinBalance->setText(std::to_string(Wallet::coin));
    }
}

void RewardButton::doubleCoins() {
    auto* button = GetComponent<Button>();
    if (button && !button->interactable) return;
    // The win title clears tempText when it shows; the level's coins are kept for this.
    int32_t earned = LevelScreens::coinsEarned();
    Wallet::GetCoin();
    Wallet::coin += earned;
    Wallet::UpCoin();
    if (collectedCoins) collectedCoins->setText(std::to_string(2 * earned));
    if (coinBalance) coinBalance->setText(std::to_string(Wallet::coin));
    if (button) button->interactable = false;
}

void RewardButton::revive() {
    if (!LevelScreens::Instance || !MatchFlags::lose) return;
    LevelScreens::Instance->revivePlayer();
    // Once per level: the button does not come back with the next lose screen.
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::RewardButton;
FLAIL_COMPONENT(RewardButton) {
    type.field("collectedCoins", &RewardButton::collectedCoins);
    type.field("coinBalance", &RewardButton::coinBalance);
    type.field("doubleReward", &RewardButton::doubleReward);
    // "type" names the component itself in scene data.
    type.field("rewardType", &RewardButton::type);
    type.operation("WatchRewardedVideo", &RewardButton::WatchRewardedVideo);
    type.operation("VideoWatches", &RewardButton::VideoWatches);
}
