/*
 * Turns the attempt's mission flags into the star count of a win: OnEnable zeroes the count, then
 * countStars adds the flags up and clears them for the next attempt.
 */
#include "match/StarCompletionScript.h"

#include "platform/scene/TypeRegistry.h"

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
    // Second mission met and third missed gives 1 + 1 + 0 = 2 stars.
    countStar = 1 + (starCount2 ? 1 : 0) + (starCount3 ? 1 : 0);
    starCount = starCount2 = starCount3 = false;
}

}  // namespace flail

using flail::StarCompletionScript;
FLAIL_COMPONENT(StarCompletionScript) { type.field("starComp", &StarCompletionScript::starComp); }
