#pragma once
// How many stars a win earns: the first always, one more for each of the
// second and third missions.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class StarCompletionScript : public Component {
public:
    std::vector<Ref<GameObject>> starComp;
    // Stars of this win; 0 until this win's missions are read.
    static inline int32_t countStar = 0;
    FLAIL_RESET_ON_NEW_MATCH(countStar);
    // This attempt's results of missions A, B, C, as the end panel's mission
    // rows show them (progression's MissionPanel sets them).
    static inline bool starCount = false, starCount2 = false, starCount3 = false;
    FLAIL_RESET_ON_NEW_MATCH(starCount, starCount2, starCount3);

    void OnEnable() override;

private:
    Task countStars();
};

}  // namespace flail
