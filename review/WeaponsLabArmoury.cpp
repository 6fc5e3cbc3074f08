#include "review/WeaponsLabArmoury.h"

#include "fighter/MeleeWeapon.h"
#include "fighter/PickUpWeapon.h"
#include "platform/core/Coroutine.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void WeaponsLabArmoury::Start() { StartCoroutine(handRound()); }

void WeaponsLabArmoury::arm() {
    if (weapons.empty()) return;
    for (size_t i = 0; i < holders.size(); ++i) {
        auto& weapon = weapons[(i + size_t(round * shift)) % weapons.size()];
        if (holders[i] && weapon) holders[i]->take(*weapon);
    }
}

Task WeaponsLabArmoury::handRound() {
    // The hands set themselves up on their first update, this frame.
    co_await WaitForEndOfFrame{};
    for (;;) {
        arm();
        co_await WaitForSeconds(roundSeconds);
        for (auto& holder : holders)
            if (holder) holder->_freeWeapon();
        ++round;
        // A hand that let go takes up nothing for two real seconds.
        co_await WaitForSecondsRealtime(2.1f);
    }
}

}  // namespace flail

using flail::WeaponsLabArmoury;
FLAIL_COMPONENT(WeaponsLabArmoury) {
    type.field("holders", &WeaponsLabArmoury::holders);
    type.field("weapons", &WeaponsLabArmoury::weapons);
    type.field("roundSeconds", &WeaponsLabArmoury::roundSeconds);
    type.field("shift", &WeaponsLabArmoury::shift);
}
