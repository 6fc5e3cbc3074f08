/*
 * Shows whether a mission was achieved by switching two opposite marks, checkY for yes and checkX
 * for no; either may be absent.
 */
#include "progression/MissionScript.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void CompleteMissionScript::changeStatus(bool achieved) {
    if (checkY) checkY->SetActive(achieved);
    if (checkX) checkX->SetActive(!achieved);
}

}  // namespace flail

using flail::CompleteMissionScript;
FLAIL_COMPONENT(CompleteMissionScript) {
    type.field("checkY", &CompleteMissionScript::checkY);
    type.field("checkX", &CompleteMissionScript::checkX);
}
