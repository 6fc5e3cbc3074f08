/*
 * Fills the labels once at start from the level being played, using the mode's display name where
 * the mode table has one.
 */
#include "match/AutoSetInfoLevel.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/LevelPlayed.h"
#include "state/RAMMode.h"

namespace flail {

void AutoSetInfoLevel::Start() {
    LevelPlayed played = levelPlayedNow();
    // The mode's key stands in when no table or no matching record exists. For a display name
    // "Arena" and level "3" the labels read "Arena 3" and "Level 3".
    std::string name = played.mode;
    if (RAMMode::MODEINFOS)
        for (const MODEINFO& record : *RAMMode::MODEINFOS)
            if (record.keyMode == played.mode) name = record.nameUI;
    for (auto& label : txtMode)
        if (label) label->setText(name + " " + played.levelName());
    for (auto& label : txtLevel)
        if (label) label->setText("Level " + played.levelName());
}

}  // namespace flail

using flail::AutoSetInfoLevel;
FLAIL_COMPONENT(AutoSetInfoLevel) {
    type.field("txtMode", &AutoSetInfoLevel::txtMode);
    type.field("txtLevel", &AutoSetInfoLevel::txtLevel);
}
