/*
 * Switches the object off once its particle system reports stopped, and clears leftover particles
 * on disable so that the next activation starts empty.
 */
#include "fighter/HitControl.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void HitControl::OnEnable() {
    if (!pars) pars = GetComponent<ParticleSystem>();
}

void HitControl::Update() {
    if (pars && pars->isStopped()) gameObject().SetActive(false);
}

void HitControl::OnDisable() {
    if (pars) pars->Clear();
}

}  // namespace flail

using flail::HitControl;
FLAIL_COMPONENT(HitControl) { type.field("pars", &HitControl::pars); }
