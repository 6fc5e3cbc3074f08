#include "match/GUIManager.h"

#include "platform/TypeRegistry.h"

namespace flail {

void GUIManager::Awake() {
    if (!Instance) Instance = this;
}

}  // namespace flail

using flail::GUIManager;
FLAIL_COMPONENT(GUIManager) {
    type.field("modeBoxer", &GUIManager::modeBoxer);
    type.field("EndlessMode", &GUIManager::EndlessMode);
    type.field("TwoPlayerSolo", &GUIManager::TwoPlayerSolo);
}
