#pragma once
// Start-up of scenes that hold two enemies but no roster: the first fights,
// the second is hidden.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class TwoEnemyStart : public Component {
public:
    static inline int32_t enemyCount = 0;  // enemies found at creation
    FLAIL_RESET_ON_NEW_MATCH(enemyCount);
    std::vector<Ref<GameObject>> enemies;

    void Awake() override;
};

}  // namespace flail
