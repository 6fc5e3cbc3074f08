#include "match/GUIManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void GUIManager::Awake() {
    if (!Instance) Instance = this;
    playerObject = FindWithTag("Player");
    healthUpbtn = fromhealth;
    killAllbtns = killAllbtn;
    Killb = killbh;
}

void GUIManager::OnLose() { Log::Info("OnLose"); }

void GUIManager::OnCompleted() { Log::Info("OnCompleted"); }

}  // namespace flail

using flail::GUIManager;
FLAIL_COMPONENT(GUIManager) {
    type.field("modeBoxer", &GUIManager::modeBoxer);
    type.field("EndlessMode", &GUIManager::EndlessMode);
    type.field("TwoPlayerSolo", &GUIManager::TwoPlayerSolo);
    type.field("fromhealth", &GUIManager::fromhealth);
    type.field("killAllbtn", &GUIManager::killAllbtn);
    type.field("killbh", &GUIManager::killbh);
    type.operation("OnLose", &GUIManager::OnLose);
    type.operation("OnCompleted", &GUIManager::OnCompleted);
}
