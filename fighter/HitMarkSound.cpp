/*
 * Picks a random impact clip when the mark is enabled, unless sound is off, and hides the mark
 * again with or without a sound.
 */
#include "fighter/HitMarkSound.h"

#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"
#include "state/AudioOptions.h"

namespace flail {

void HitMarkSound::OnEnable() {
    if (hurtSound && !impact.empty() && !AudioOptions::soundOff)
        hurtSound->PlayOneShot(impact[size_t(Random::Range(0, int(impact.size())))], 1);
    // Called by name: the string has to match the operation registered below.
    Invoke("hide", 0.5f);
}

}  // namespace flail

using flail::HitMarkSound;
FLAIL_COMPONENT(HitMarkSound) {
    type.field("hurtSound", &HitMarkSound::hurtSound);
    type.field("impact", &HitMarkSound::impact);
    type.operation("hide", &HitMarkSound::hide);
}
