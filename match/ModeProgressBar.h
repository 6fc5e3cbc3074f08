#pragma once
// The progress bar of the end screen: how far the level played is through its
// mode, with the current and next mode pictures.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class ModeProgressBar : public Component {
public:
    Ref<Image> bar;
    std::vector<Sprite> levelMode;  // by completed-modes count
    Ref<Image> currentLevelmode, nextLevelmode;

    static inline Ref<Image> barObj;
    static inline int32_t countLevel = 0;
    FLAIL_RESET_ON_NEW_MATCH(barObj, countLevel);

    void OnEnable() override;
    // Refreshes the bar of the last enabled progressor.
    static void FillUp();
};

}  // namespace flail
