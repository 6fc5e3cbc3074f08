#include "services/RewardedVideoAdCalling.h"

#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "progression/BoosterManager.h"
#include "services/RewardedAdsInitailizer.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"

namespace flail {

void RewardedVideoAdCalling::WatchRewardedVideo() {
    RewardedAdsInitailizer::callBackObject = &gameObject();
    if (RewardedAdsInitailizer::instance) RewardedAdsInitailizer::instance->CallRewardedVideoAd();
    else Log::Warning("ads: no rewarded video caller in the game");
}

void RewardedVideoAdCalling::VideoWatches() {
    if (doubleRewd) {
        doubleCoins();
    } else if (type == "power") {
        // On the booster bar, which outlives this button's screen: the kill
        // lands even when the screen closes within its half second.
        if (EnemiesManager::Instance) EnemiesManager::Instance->findeEnemies();
        if (BoosterManager* bar = BoosterManager::instance) bar->StartCoroutine(bar->delayBOOSTER_KILL());
    } else if (type == "health") {
        if (BoosterManager::instance) BoosterManager::instance->HealthUp();
        if (GUIManager::healthUpbtn) GUIManager::healthUpbtn->SetActive(false);
    } else if (type == "revive") {
        revive();
    } else {
        CoinManager::GetCoin();
        CoinManager::coin += kCoinReward;
        CoinManager::UpCoin();
    }
}

void RewardedVideoAdCalling::doubleCoins() {
    auto* button = GetComponent<Button>();
    if (button && !button->interactable) return;
    // The win title clears tempText when it shows; the level's coins are kept for this.
    int32_t earned = GUIManager::coinsEarned();
    CoinManager::GetCoin();
    CoinManager::coin += earned;
    CoinManager::UpCoin();
    if (collectedCoins) collectedCoins->setText(std::to_string(2 * earned));
    if (button) button->interactable = false;
}

void RewardedVideoAdCalling::revive() {
    if (!GUIManager::Instance || !BadLogic::lose) return;
    GUIManager::Instance->revivePlayer();
    // Once per level: the button does not come back with the next lose screen.
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::RewardedVideoAdCalling;
FLAIL_COMPONENT(RewardedVideoAdCalling) {
    type.field("collectedCoins", &RewardedVideoAdCalling::collectedCoins);
    type.field("doubleRewd", &RewardedVideoAdCalling::doubleRewd);
    // "type" names the component itself in scene data.
    type.field("rewardType", &RewardedVideoAdCalling::type);
    type.operation("WatchRewardedVideo", &RewardedVideoAdCalling::WatchRewardedVideo);
    type.operation("VideoWatches", &RewardedVideoAdCalling::VideoWatches);
}
