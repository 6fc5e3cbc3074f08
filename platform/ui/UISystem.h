#pragma once
// Interface input: each frame, turns the pointers' changes (Input::pointers)
// into widget events. A press goes to the topmost raycast-target graphic under
// the pointer (canvases by drawing order, then hierarchy order) and from there
// to the nearest handler above it; every pointer is tracked on its own, so two
// fingers can hold two joysticks.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UIEvents.h"

namespace flail {

class Graphic;

class UISystem : public Subsystem {
public:
    static constexpr float kDragThreshold = 10;  // screen units a press moves before a drag starts

    void beginFrame() override;
    void sceneLoaded() override { presses_.clear(); }

    // The topmost raycast-target graphic under a screen point, or nullptr.
    static Graphic* raycast(Vector2 screen);
    static bool isPointerOverUI(Vector2 screen) { return raycast(screen) != nullptr; }

private:
    struct Press {
        PointerEventData event;
        Ref<Component> press, drag;
        bool seen = false;
    };
    void begin(Press& p);
    void move(Press& p, Vector2 position);
    void end(Press& p);

    std::vector<Press> presses_;
};

}  // namespace flail
