/*
 * Passes mission texts and states to the rows of a panel, skipping rows that are not set.
 * MissionManager calls setInfoAll at level start, once its three records are filled, and
 * SetCompletedMission with the outcome at the end.
 */
#include "progression/MissionManager.h"
#include "progression/MissionScript.h"

#include "platform/scene/TypeRegistry.h"

namespace flail {

void LoadInfoMission::setInfoStart(MissionScript* row, const MissionConfig& record) {
    if (!row) return;
    row->setInfo(record.text);
    row->setState(record.state);
}

void LoadInfoMission::setInfoAll() {
    MissionManager* missions = MissionManager::Instance;
    if (!missions) return;
    setInfoStart(missA, missions->infoMissionA());
    setInfoStart(missB, missions->infoMissionB());
    setInfoStart(missC, missions->infoMissionC());
}

void LoadInfoMission::SetCompletedMission(bool a, bool b, bool c) {
    if (missA) missA->setState(a);
    if (missB) missB->setState(b);
    if (missC) missC->setState(c);
    // The static flags are written even when a row is absent, so the star display does not depend
    // on the panel's rows.
    MissionManager::starCount = a;
    MissionManager::starCount2 = b;
    MissionManager::starCount3 = c;
}

}  // namespace flail

using flail::LoadInfoMission;
FLAIL_COMPONENT(LoadInfoMission) {
    type.field("missA", &LoadInfoMission::missA);
    type.field("missB", &LoadInfoMission::missB);
    type.field("missC", &LoadInfoMission::missC);
}
