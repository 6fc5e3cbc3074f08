#pragma once
// The floating coin texts over killed enemies: a small pool of titles made
// when the level starts; a new text makes room for itself as the hit titles
// do (TitleLayout).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/Template.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class CoinTextPool : public Component {
public:
    static inline Ref<CoinTextPool> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Template pref;                  // configured: a title carrying HitTitle
    std::vector<Ref<GameObject>> Gos;
    int maxNum = 0;                 // configured: pool size

    void Start() override;
    // Shows `text` near `pos`; nothing when every title is in use.
    void playEffect(Vector3 pos, const std::string& text);
};

}  // namespace flail
