/*
 * Sums numStarActive over the mode buttons below this object and publishes the total through
 * CoinManager. The buttons' counts must be set before this Start runs, as it adds them once.
 */
#include "match/AutoTakeTotalStar.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/ButtonMode.h"
#include "state/CoinManager.h"

namespace flail {

void AutoTakeTotalStar::Start() {
    bttnMode.clear();
    int total = 0;
    for (ButtonMode* button : GetComponentsInChildren<ButtonMode>()) {
        bttnMode.emplace_back(button);
        total += button->numStarActive;
    }
    CoinManager::totalStar = total;
    CoinManager::UpTotalStar();
}

}  // namespace flail

using flail::AutoTakeTotalStar;
FLAIL_COMPONENT(AutoTakeTotalStar) {}
