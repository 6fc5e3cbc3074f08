/*
 * Rebuilds buttonMode from the children at Start and replaces Wallet::totalStar with their sum,
 * rather than adding to it, before UpTotalStar is called.
 */
#include "frontend/StarTotal.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/ButtonMode.h"
#include "state/Wallet.h"

namespace flail {

void StarTotal::Start() {
    buttonMode.clear();
    int total = 0;
    for (ButtonMode* button : GetComponentsInChildren<ButtonMode>()) {
        buttonMode.emplace_back(button);
        total += button->numStarActive;
    }
    Wallet::totalStar = total;
    Wallet::UpTotalStar();
}

}  // namespace flail

using flail::StarTotal;
FLAIL_COMPONENT(StarTotal) {}
