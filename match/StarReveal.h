#pragma once
// The star reveal of the win screen: this win's stars light up one after
// another, `delay` seconds apart.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class StarReveal : public Component {
public:
    static inline Ref<StarReveal> starReveal;
    FLAIL_RESET_ON_NEW_MATCH(starReveal);

    std::vector<Ref<GameObject>> starFX;
    int32_t ea = 0, currentEa = 0;
    float delay = 0.4f, currentDelay = 0;
    bool isEnd = false;

    void Awake() override { starReveal = this; }
    void OnEnable() override;
    void Update() override;
};

}  // namespace flail
