/*
 * Creates the effect copies in Awake and later hands out the first idle one for each request.
 */
#include "fighter/CreateObjectPooling.h"

#include "fighter/EffectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void CreateObjectPooling::khoitao() { objectsPool = makePoolCopies(pref, maxnumOb, transform()); }

void CreateObjectPooling::_ChooseEffect(Vector3 pos) {
    int i = firstIdle(objectsPool);
    if (i < 0) return;
    // firstIdle returns only indices of existing copies, so this access needs no further check.
    GameObject& effect = *objectsPool[size_t(i)];
    effect.transform().setPosition(pos);
    effect.transform().SetParent(nullptr);
    // Activated last, so the effect is already in place and detached when it switches on.
    effect.SetActive(true);
}

}  // namespace flail

using flail::CreateObjectPooling;
FLAIL_COMPONENT(CreateObjectPooling) {
    type.field("pref", &CreateObjectPooling::pref);
    type.field("maxnumOb", &CreateObjectPooling::maxnumOb);
    type.operation("khoitao", &CreateObjectPooling::khoitao);
}
