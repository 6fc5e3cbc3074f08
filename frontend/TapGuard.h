#pragma once
// Keeps freshly shown buttons from taking a stray tap: they stay locked for
// half a real second after the guard is enabled.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"

namespace flail {

class Button;

class TapGuard : public Component {
public:
    static constexpr float kLockSeconds = 0.5f;
    std::vector<Ref<Button>> btns;
    Ref<GameObject> activePanel;  // configured, unused

    void OnEnable() override;

private:
    Task unlockLater();
    std::vector<bool> wasInteractable_;
};

}  // namespace flail
