#pragma once
// Labels that show the mode and level being played.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

class LevelNameLabels : public Component {
public:
    std::vector<Ref<Text>> txtMode, txtLevel;
    void Start() override;
};

}  // namespace flail
