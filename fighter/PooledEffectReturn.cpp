/*
 * Watches a pooled effect's particles while it is enabled, sets the object inactive once they
 * stop, and clears leftovers so the next use starts empty.
 */
#include "fighter/PooledEffectReturn.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void PooledEffectReturn::OnEnable() {
    if (!pars) pars = GetComponent<ParticleSystem>();
}

void PooledEffectReturn::Update() {
    if (pars && pars->isStopped()) gameObject().SetActive(false);
}

void PooledEffectReturn::OnDisable() {
    if (pars) pars->Clear();
}

}  // namespace flail

using flail::PooledEffectReturn;
FLAIL_COMPONENT(PooledEffectReturn) { type.field("pars", &PooledEffectReturn::pars); }
