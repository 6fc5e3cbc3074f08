#pragma once
// The floating hit titles: a fixed pool made on the first update. Titles
// shown at the same time stack downwards by half a unit each.
#include <string>
#include <vector>

#include "platform/data/Template.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class HitTitlePool : public Component {
public:
    static inline Ref<HitTitlePool> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Template pref;                  // configured: title template carrying HitTitle
    std::vector<Ref<GameObject>> Gos;
    int maxNum = 0;                 // configured: pool size

    void Start() override;
    // Shows `txt` near `pos` on the first idle title; dropped when all are busy.
    void playEffect(Vector3 pos, std::string txt);
};

}  // namespace flail
