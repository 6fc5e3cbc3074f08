#pragma once
// Very wide screens (width over height of 1.9 or more, to two decimals) fit
// the listed canvases by height, so the interface keeps its size; narrower
// ones keep their configured matching. Checked at start and on every resize.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class CanvasScaler;

class WideScreenFit : public Component {
public:
    std::vector<Ref<CanvasScaler>> canvasObj1;

    void Start() override;
    void LateUpdate() override;

    // The screen's ratio in hundredths, halves to even: 1900 x 1000 is 190.
    static long ratioHundredths(int width, int height);
    static bool isWide(int width, int height) { return height > 0 && ratioHundredths(width, height) >= 190; }

private:
    void apply();
    std::vector<float> configured_;
    int appliedW_ = 0, appliedH_ = 0;
};

}  // namespace flail
