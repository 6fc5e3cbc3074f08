#include "match/PlayerMarker.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void PlayerMarker::OnEnable() { StartCoroutine(showForAWhile()); }

// Scaled seconds: the frozen start and pauses do not use up the three seconds.
Task PlayerMarker::showForAWhile() {
    gameObject().SetActive(true);
    co_await WaitForSeconds(3);
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::PlayerMarker;
FLAIL_COMPONENT(PlayerMarker) {}
