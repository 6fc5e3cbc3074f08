#pragma once
// Slides the first two on-screen buttons of a screen into place (local x to
// 0 over a second) when the screen opens.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class ButtonSlideIn : public Component {
public:
    std::vector<Ref<Transform>> btns;  // configured: at least two

    void Start() override;
};

}  // namespace flail
