#pragma once
// The game-speed slider and its label. The value is shown and kept in memory
// while the slider moves, and GAMESPEED is saved once it is let go; the next
// fight launch copies it into the shared speed.
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class Slider;
class Text;

class GameSpeedSlider : public Component {
public:
    Ref<Slider> slider;
    Ref<Text> txtInfo;

    void Start() override;
    void onChangeValue();
    void onRelease();

    // The label's text for a slider value: rounded to one decimal, halves to even.
    static std::string label(float value);
    static float rounded(float value);
};

}  // namespace flail
