#pragma once
// The table of modes as level data: hands its records to the shared mode
// lookup when no mode list has done so in this run (a level started directly),
// and fills in each record's following mode.
#include <vector>

#include "platform/scene/Component.h"
#include "state/RAMMode.h"

namespace flail {

class ModeTableData : public Component {
public:
    std::vector<MODEINFO> modes;  // configured, in track order

    void Awake() override;
};

}  // namespace flail
