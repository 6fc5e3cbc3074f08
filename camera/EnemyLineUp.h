#pragma once
// The enemy fighters a level was created with, as the follow camera tracks
// them from the start: the level's roster is one (it derives from this), so
// the camera follows its enemies without knowing the match.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class EnemyLineUp : public Component {
public:
    std::vector<Ref<GameObject>> enemies;  // "Enemy"-tagged objects at creation
};

}  // namespace flail
