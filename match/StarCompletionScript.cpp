#include "match/StarCompletionScript.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/MissionManager.h"

namespace flail {

void StarCompletionScript::OnEnable() {
    for (auto& star : starComp)
        if (star) star->SetActive(false);
    // The reveal waits until this win's count is in.
    countStar = 0;
    StartCoroutine(countStars());
}

Task StarCompletionScript::countStars() {
    co_await WaitForSeconds(0);
    countStar = 1 + (MissionManager::starCount2 ? 1 : 0) + (MissionManager::starCount3 ? 1 : 0);
    MissionManager::starCount = MissionManager::starCount2 = MissionManager::starCount3 = false;
}

void starFxController::OnEnable() {
    for (auto& star : starFX)
        if (star) star->SetActive(false);
    currentEa = 0;
    currentDelay = delay;
    isEnd = false;
}

void starFxController::Update() {
    ea = StarCompletionScript::countStar;
    if (isEnd || ea == 0) return;
    currentDelay -= Time::deltaTime();
    if (currentDelay > 0) return;
    currentDelay = delay;
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        return;
    }
    if (currentEa < static_cast<int32_t>(starFX.size()) && starFX[static_cast<size_t>(currentEa)])
        starFX[static_cast<size_t>(currentEa)]->SetActive(true);
    ++currentEa;
}

}  // namespace flail

using flail::StarCompletionScript;
using flail::starFxController;
FLAIL_COMPONENT(StarCompletionScript) { type.field("starComp", &StarCompletionScript::starComp); }
FLAIL_COMPONENT(starFxController) {
    type.field("starFX", &starFxController::starFX);
    type.field("delay", &starFxController::delay);
}
