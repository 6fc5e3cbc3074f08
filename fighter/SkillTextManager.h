#pragma once
// The floating hit titles: a fixed pool made on the first update. Titles
// shown at the same time stack downwards by half a unit each.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/Template.h"

namespace flail {

class SkillTextManager : public Component {
public:
    static inline Ref<SkillTextManager> Instance;

    Template pref;                  // configured: title template carrying TitleSkillEffect
    std::vector<Ref<GameObject>> Gos;
    int maxNum = 0;                 // configured: pool size

    void Start() override;
    // Shows `txt` near `pos` on the first idle title; dropped when all are busy.
    void playEffect(Vector3 pos, std::string txt);
};

}  // namespace flail
