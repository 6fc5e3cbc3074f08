#pragma once
// Stretches a background sprite over the main camera's whole view (it does
// not keep the sprite's aspect). It fits on enable, once more a moment after
// it starts, every frame with _update, and whenever the screen or the zoom
// changes, so a window resized while playing stays covered.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace flail {

class BackgroundFit : public Component {
public:
    bool noneX = false;  // keep the width
    bool noneY = false;  // keep the height
    bool _update = false;
    Vector3 xWidth, yHeight;  // the scales last computed for width and height

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void autoScale();

private:
    Task delayFit();
    int fittedW_ = 0, fittedH_ = 0;
    float fittedSize_ = 0;
};

}  // namespace flail
