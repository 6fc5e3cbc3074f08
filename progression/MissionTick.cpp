/*
 * Switches two marks in opposition, checkY for achieved and checkX for not, so a call with both
 * configured leaves one showing.
 */
#include "progression/MissionRows.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void MissionTick::changeStatus(bool achieved) {
    if (checkY) checkY->SetActive(achieved);
    if (checkX) checkX->SetActive(!achieved);
}

}  // namespace flail

using flail::MissionTick;
FLAIL_COMPONENT(MissionTick) {
    type.field("checkY", &MissionTick::checkY);
    type.field("checkX", &MissionTick::checkX);
}
