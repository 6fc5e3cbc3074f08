#pragma once
// Puts the canvas on its object in front of the world camera, above the
// game's other canvases.
#include "platform/scene/Component.h"

namespace flail {

class CanvasOnWorldCamera : public Component {
public:
    void Start() override;
};

}  // namespace flail
