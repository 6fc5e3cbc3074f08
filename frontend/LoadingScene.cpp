#include "frontend/LoadingScene.h"

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {
constexpr char kMenuScene[] = "Start";
}  // namespace

// Reached from a paused level: time must run again, and the wait is in real seconds.
void LoadingScene::Start() {
    Time::setTimeScale(1);
    StartCoroutine(openMenuLater());
}

Task LoadingScene::openMenuLater() {
    co_await WaitForSecondsRealtime(kWaitSeconds);
    Log::Debug("SS");
    if (SceneManager::activeSceneName() == kMenuScene) {
        Log::Error("the scene switcher sits in the menu scene itself: it loads nothing");
        co_return;
    }
    SceneManager::LoadScene(kMenuScene);
}

}  // namespace flail

using flail::LoadingScene;
FLAIL_COMPONENT(LoadingScene) {}
