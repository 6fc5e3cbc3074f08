#pragma once
// Moving between the menu and the levels through the loading scene, and
// ActiveBtn, which keeps freshly shown buttons from taking a stray tap.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"

namespace flail {

class Button;

// In the loading scene: after 1.5 real seconds, the main menu "Start".
class SceneSwitcher : public Component {
public:
    static constexpr float kWaitSeconds = 1.5f;
    void Start() override;

private:
    Task DD();
};

// Loads the loading scene (build index 1) on its first update.
class ChangeScene : public Component {
public:
    void Start() override;
};

class ActiveBtn : public Component {
public:
    static constexpr float kLockSeconds = 0.5f;
    std::vector<Ref<Button>> btns;
    Ref<GameObject> activePannel;  // configured, unused

    void OnEnable() override;

private:
    Task DD();
    std::vector<bool> wasInteractable_;
};

}  // namespace flail
