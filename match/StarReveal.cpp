/*
 * Lights the stars of a win one by one on a countdown, polling StarCompletionScript::countStar
 * each frame and idling while it is 0.
 */
#include "match/StarReveal.h"

#include "match/StarCompletionScript.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void StarReveal::OnEnable() {
    for (auto& star : starFX)
        if (star) star->SetActive(false);
    currentEa = 0;
    currentDelay = delay;
    isEnd = false;
}

void StarReveal::Update() {
    ea = StarCompletionScript::countStar;
    if (isEnd || ea == 0) return;
    currentDelay -= Time::deltaTime();
    if (currentDelay > 0) return;
    currentDelay = delay;
    // Checked after the delay, so the end comes one delay after the last star: 2 stars at 0.4
    // light at about 0.4 and 0.8 seconds, and isEnd follows at 1.2.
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

using flail::StarReveal;
FLAIL_COMPONENT(StarReveal) {
    type.field("starFX", &StarReveal::starFX);
    type.field("delay", &StarReveal::delay);
}
