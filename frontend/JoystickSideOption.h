#pragma once
// The joystick-side choice. JOY_LEFT 1 puts the level's stick on the right,
// 0 (the default) on the left; this panel calls the stored 1 its right side.
#include "platform/scene/Component.h"

namespace flail {

class JoystickSideOption : public Component {
public:
    bool isJoyRight = false;
    Ref<GameObject> JoyLeft, JoyRight;  // configured, not used
    Ref<GameObject> btnLeft, btnRight;  // each shown while its side is not chosen
    Ref<GameObject> GUI_OPJoy;          // the joystick-side sub-panel
    Ref<GameObject> tickLeft, tickRight;

    void Start() override;
    void clickActiveLeft();
    void clickActiveRight();
    void clickOpJoy();
    void clickBack();
    // Hides the whole options panel (its object).
    void clickClose();

private:
    void showSide(bool right);
};

}  // namespace flail
