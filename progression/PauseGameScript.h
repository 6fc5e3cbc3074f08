#pragma once
// The pause panel's booster overview: the coins, how many of each booster are
// in stock, and a grey overlay over each one that is used up (never in the
// endless mode, which has no boosters to run out of).
#include <vector>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Text;

class PauseGameScript : public Component {
public:
    static inline Ref<PauseGameScript> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<GameObject> panelBlockModeEndless;  // configured, not used
    std::vector<Ref<GameObject>> blockItem;  // health, strength, kill-all overlays
    std::vector<Ref<Text>> counts;           // the stored stock of each booster, same order
    Ref<Text> coins;
    bool state = false;  // the level is the endless mode

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void setStateBlock(bool healthEmpty, bool strengthEmpty, bool killEmpty);

private:
    void showStock();
};

}  // namespace flail
