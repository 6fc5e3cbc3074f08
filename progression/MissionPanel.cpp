/*
 * Fills a panel's three rows from MissionManager and later marks them with the outcome. setInfoAll
 * pulls texts and stored states, and does nothing while no manager is registered;
 * SetCompletedMission is handed the evaluated states.
 */
#include "match/StarCompletionScript.h"
#include "progression/MissionManager.h"
#include "progression/MissionRows.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void MissionPanel::setInfoStart(MissionRow* row, const MissionConfig& record) {
    if (!row) return;
    row->setInfo(record.text);
    row->setState(record.state);
}

void MissionPanel::setInfoAll() {
    MissionManager* missions = MissionManager::Instance;
    if (!missions) return;
    setInfoStart(missA, missions->infoMissionA());
    setInfoStart(missB, missions->infoMissionB());
    setInfoStart(missC, missions->infoMissionC());
}

void MissionPanel::SetCompletedMission(bool a, bool b, bool c) {
    if (missA) missA->setState(a);
    if (missB) missB->setState(b);
    if (missC) missC->setState(c);
    // Written even when rows are unset. MissionManager gives each panel the same three values, so
    // the order of the panels does not matter.
    StarCompletionScript::starCount = a;
    StarCompletionScript::starCount2 = b;
    StarCompletionScript::starCount3 = c;
}

}  // namespace flail

using flail::MissionPanel;
FLAIL_COMPONENT(MissionPanel) {
    type.field("missA", &MissionPanel::missA);
    type.field("missB", &MissionPanel::missB);
    type.field("missC", &MissionPanel::missC);
}
