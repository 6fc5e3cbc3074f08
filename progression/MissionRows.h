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

class MissionTick : public Component {
public:
    Ref<GameObject> checkY, checkX;
    void changeStatus(bool achieved);
};

class MissionRow : public Component {
public:
    Ref<Text> txtMission;
    Ref<MissionTick> completedMission;
    void setInfo(const std::string& text);
    void setState(bool achieved);
};

class MissionPanel : public Component {
public:
    Ref<MissionRow> missA, missB, missC;
    void setInfoAll();
    void SetCompletedMission(bool a, bool b, bool c);
    static void setInfoStart(MissionRow* row, const MissionConfig& record);
};

}  // namespace flail
