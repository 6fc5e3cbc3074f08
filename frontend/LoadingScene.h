#pragma once
// Moving between the menu and the levels through the loading scene.
#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"

namespace flail {

// In the loading scene: after 1.5 real seconds, the main menu "Start".
class LoadingScene : public Component {
public:
    static constexpr float kWaitSeconds = 1.5f;
    void Start() override;

private:
    Task openMenuLater();
};

}  // namespace flail
