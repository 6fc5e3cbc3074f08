#include "progression/BriefingPanel.h"

#include "match/LevelScreens.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// From the panel's start control, not its first update: the briefing stays up
// until the player has read it.
void BriefingPanel::onPlay() {
    if (LevelScreens::Instance) LevelScreens::Instance->SkipMission();
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::BriefingPanel;
FLAIL_COMPONENT(BriefingPanel) { type.operation("onPlay", &BriefingPanel::onPlay); }
