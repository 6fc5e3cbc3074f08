#pragma once
// The three missions of a level (kill all, no booster, and a health-left or a
// time-limit mission): shown on the briefing and end panels, evaluated at the
// end, raising the level's star record and paying a replay's coin bonus.
#include <vector>
#include <string>

#include "platform/scene/Component.h"
#include "progression/MissionRows.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

enum class MISSION { KILL_ALL = 0, DO_NOT_USE_BOOSTER = 1, HEALTH_LEFT = 2, COMPLETE_IN = 3 };
template <>
struct EnumNames<MISSION> {
    static std::vector<std::string_view> names() {
        return {"KILL_ALL", "DO_NOT_USE_BOOSTER", "HEALTH_LEFT", "COMPLETE_IN"};
    }
};

class MissionManager : public Component {
public:
    static inline Ref<MissionManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    MISSION missA = MISSION::KILL_ALL, missB = MISSION::DO_NOT_USE_BOOSTER, missC = MISSION::HEALTH_LEFT;
    float rate_health_left = 30;
    float completeInSeconds = 15;
    MissionConfig missAConfig, missBConfig, missCConfig;
    bool aCur = false, bCur = false, cCur = false;
    bool a = false, b = false, c = false;
    std::vector<Ref<MissionPanel>> loadInfo{2};  // the briefing and the end panel
    bool missC_is_2 = false;
    std::string _nameMode, _nameLevel;

    void Awake() override;

    void _setAllMisssion(bool won, const std::string& mode, const std::string& level);
    void checkMissionCompleted(bool won);
    // Stars of the last evaluation (achieved now or before).
    int stars() const;
    const MissionConfig& infoMissionA() const { return missAConfig; }
    const MissionConfig& infoMissionB() const { return missBConfig; }
    const MissionConfig& infoMissionC() const { return missCConfig; }

private:
    bool wonEvaluated_ = false;
};

// A number in its shortest decimal form: 30 gives "30", 12.5 gives "12.5".
std::string shortestDecimal(float value);

}  // namespace flail
