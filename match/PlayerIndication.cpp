#include "match/PlayerIndication.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void PlayerIndication::OnEnable() { StartCoroutine(showForAWhile()); }

// Scaled seconds: the frozen start and pauses do not use up the three seconds.
Task PlayerIndication::showForAWhile() {
    gameObject().SetActive(true);
    co_await WaitForSeconds(3);
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::PlayerIndication;
FLAIL_COMPONENT(PlayerIndication) {}
