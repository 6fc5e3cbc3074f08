#pragma once
// Start-up of scenes that hold two enemies but no roster: the first fights,
// the second is hidden.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class TwoEnemyStart : public Component {
public:
    static inline int32_t enemyCount = 0;  // enemies found at creation
    std::vector<Ref<GameObject>> enemies;

    void Awake() override;
};

}  // namespace flail
