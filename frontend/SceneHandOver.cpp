/*
 * Carries the player between scenes with time running again, and holds newly shown buttons shut
 * for a moment. ChangeScene goes to the loading scene, where SceneSwitcher waits and then goes on
 * to the menu. Both refuse to load the scene they are already in, since its Start would run again
 * without end. ActiveBtn stores the buttons' states in OnEnable, and its coroutine puts them back
 * by index.
 */
#include "frontend/SceneHandOver.h"

#include "core/WaitForRealSeconds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"

namespace flail {
namespace {
constexpr char kMenuScene[] = "Start";
constexpr int kLoadingSceneIndex = 1;
}  // namespace

// Reached from a paused level: time must run again, and the wait is in real seconds.
void SceneSwitcher::Start() {
    Time::setTimeScale(1);
    StartCoroutine(DD());
}

Task SceneSwitcher::DD() {
    co_await WaitForRealSeconds(kWaitSeconds);
    Log::Debug("SS");
    if (SceneManager::activeSceneName() == kMenuScene) {
        Log::Error("the scene switcher sits in the menu scene itself: it loads nothing");
        co_return;
    }
    SceneManager::LoadScene(kMenuScene);
}

void ChangeScene::Start() {
    const auto& scenes = ProjectSettings::get().scenes;
    // The size test must come first because scenes[1] is read last: with a single scene in the
    // project, 1 >= 1 stops here.
    if (kLoadingSceneIndex >= static_cast<int>(scenes.size()) || SceneManager::activeSceneIndex() == kLoadingSceneIndex ||
        SceneManager::activeSceneName() == scenes[kLoadingSceneIndex]) {
        Log::Error("the scene changer would load its own scene again: it loads nothing");
        return;
    }
    Time::setTimeScale(1);
    SceneManager::LoadScene(kLoadingSceneIndex);
}

// Each button gets back the state it had: a locked mode or level stays locked.
void ActiveBtn::OnEnable() {
    if (btns.empty()) return;
    wasInteractable_.clear();
    for (auto& button : btns) {
        // A null entry stores false rather than being skipped, so both lists keep the same
        // indexes.
        wasInteractable_.push_back(button && button->interactable);
        if (button) button->interactable = false;
    }
    StartCoroutine(DD());
}

Task ActiveBtn::DD() {
    co_await WaitForRealSeconds(kLockSeconds);
    // Both sizes bound the loop because btns is public and may change during the wait.
    for (size_t i = 0; i < btns.size() && i < wasInteractable_.size(); ++i)
        if (btns[i]) btns[i]->interactable = wasInteractable_[i];
}

}  // namespace flail

using flail::ActiveBtn;
using flail::ChangeScene;
using flail::SceneSwitcher;
FLAIL_COMPONENT(SceneSwitcher) {}
FLAIL_COMPONENT(ChangeScene) {}
FLAIL_COMPONENT(ActiveBtn) {
    type.field("btns", &ActiveBtn::btns);
    type.field("activePannel", &ActiveBtn::activePannel);
}
