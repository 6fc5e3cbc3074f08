#pragma once
// Adds up the stars shown on the mode buttons under it into the stored star total.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class ButtonMode;

class AutoTakeTotalStar : public Component {
public:
    std::vector<Ref<ButtonMode>> bttnMode;

    void Start() override;
};

}  // namespace flail
