/*
 * Passes a mission's text to its label and its achieved state to the mark beside it; a reference
 * left unset makes that call do nothing.
 */
#include "progression/MissionScript.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void MissionScript::setInfo(const std::string& text) {
    if (txtMission) txtMission->setText(text);
}

void MissionScript::setState(bool achieved) {
    if (completedMission) completedMission->changeStatus(achieved);
}

}  // namespace flail

using flail::MissionScript;
FLAIL_COMPONENT(MissionScript) {
    type.field("txtMission", &MissionScript::txtMission);
    type.field("completedMission", &MissionScript::completedMission);
}
