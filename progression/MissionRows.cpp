/*
 * Passes a mission's text to its label and its state to its tick or cross; a part that is not
 * configured is skipped.
 */
#include "progression/MissionRows.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void MissionRow::setInfo(const std::string& text) {
    if (txtMission) txtMission->setText(text);
}

void MissionRow::setState(bool achieved) {
    if (completedMission) completedMission->changeStatus(achieved);
}

}  // namespace flail

using flail::MissionRow;
FLAIL_COMPONENT(MissionRow) {
    type.field("txtMission", &MissionRow::txtMission);
    type.field("completedMission", &MissionRow::completedMission);
}
