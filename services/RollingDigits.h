#pragma once
// A panel with three rolling digits: started by a control, it rolls 21 times,
// `durationFrame` real seconds apart, and stops on the last roll. The number
// is for show only.
#include <vector>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class RollingDigits : public Component {
public:
    static inline Ref<RollingDigits> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    static constexpr int32_t kRolls = 21;

    std::vector<Ref<Text>> txtNumber;  // three labels
    std::vector<int32_t> number = {0, 0, 0};
    float timer = 0;
    float durationFrame = 0.05f;
    bool play = false;
    int32_t count = 0;
    Ref<Image> imgBlockOnRandomCoin;
    std::string s;

    void Start() override { Instance = this; }
    void OnEnable() override;
    void Update() override;
    void StartAnim();

private:
    void roll();
};

}  // namespace flail
