/*
 * Enabling the object plays a random impact clip, unless sound is off or no clip is configured,
 * and schedules hide by a string that has to match the operation name registered below.
 */
#include "fighter/OffSprite.h"

#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"
#include "state/MusicAndSoundMan.h"

namespace flail {

void OffSprite::OnEnable() {
    if (hurtSound && !impact.empty() && !MusicAndSoundMan::soundOff)
        hurtSound->PlayOneShot(impact[size_t(Random::Range(0, int(impact.size())))], 1);
    Invoke("hide", 0.5f);
}

}  // namespace flail

using flail::OffSprite;
FLAIL_COMPONENT(OffSprite) {
    type.field("hurtSound", &OffSprite::hurtSound);
    type.field("impact", &OffSprite::impact);
    type.operation("hide", &OffSprite::hide);
}
