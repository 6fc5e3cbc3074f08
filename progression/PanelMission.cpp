#include "progression/PanelMission.h"

#include "match/GUIManager.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// From the panel's start control, not its first update: the briefing stays up
// until the player has read it.
void PanelMission::onPlay() {
    if (GUIManager::Instance) GUIManager::Instance->SkipMission();
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::PanelMission;
FLAIL_COMPONENT(PanelMission) { type.operation("onPlay", &PanelMission::onPlay); }
