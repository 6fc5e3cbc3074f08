#pragma once
// The mission rows of the briefing and end panels: a row's line and its tick
// or cross, and a panel of three rows.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

struct MissionConfig {
    std::string text;
    bool state = false;  // achieved before
    float special = 0;   // the mission's number
};

class CompleteMissionScript : public Component {
public:
    Ref<GameObject> checkY, checkX;
    void changeStatus(bool achieved);
};

class MissionScript : public Component {
public:
    Ref<Text> txtMission;
    Ref<CompleteMissionScript> completedMission;
    void setInfo(const std::string& text);
    void setState(bool achieved);
};

class LoadInfoMission : public Component {
public:
    Ref<MissionScript> missA, missB, missC;
    void setInfoAll();
    void SetCompletedMission(bool a, bool b, bool c);
    static void setInfoStart(MissionScript* row, const MissionConfig& record);
};

}  // namespace flail
