/*
 * Writes the mode and number of the level being played into the scene's labels, once at the start.
 */
#include "match/LevelNameLabels.h"

#include "platform/scene/TypeRegistry.h"
#include "state/LevelPlayed.h"
#include "state/ModeInPlay.h"

namespace flail {

void LevelNameLabels::Start() {
    LevelPlayed played = levelPlayedNow();
    // The mode's key serves as its name when no record matches. If several match, the last one
    // wins.
    std::string name = played.mode;
    if (ModeInPlay::MODEINFOS)
        for (const MODEINFO& record : *ModeInPlay::MODEINFOS)
            if (record.keyMode == played.mode) name = record.nameUI;
    for (auto& label : txtMode)
        if (label) label->setText(name + " " + played.levelName());
    for (auto& label : txtLevel)
        if (label) label->setText("Level " + played.levelName());
}

}  // namespace flail

using flail::LevelNameLabels;
FLAIL_COMPONENT(LevelNameLabels) {
    type.field("txtMode", &LevelNameLabels::txtMode);
    type.field("txtLevel", &LevelNameLabels::txtLevel);
}
