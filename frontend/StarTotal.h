#pragma once
// Adds up the stars shown on the mode buttons under it into the stored star total.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class ButtonMode;

class StarTotal : public Component {
public:
    std::vector<Ref<ButtonMode>> buttonMode;

    void Start() override;
};

}  // namespace flail
