#pragma once
// One button of the booster bar with its count label.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"

namespace flail {

class BoosterManager;

class BoosterScript : public Component {
public:
    Ref<BoosterManager> boosterMan;  // the bar; the scene's one when not set
    Ref<Button> btn;                 // this object's button when not set
    Ref<Text> txtInfo;               // count label
    int32_t index = 0;               // 0 health, 1 strength, 2 kill-all
    int32_t Value = 0;               // count last shown
    bool state = false;              // Value > 0

    void Start() override { wire(); }
    // The booster's key or pad button (CONTROLS page) presses it as a tap would.
    void Update() override;
    // Binds the button once; the bar calls it for buttons that start hidden.
    void wire();
    void OnClickBtn();
    void setInfo(int32_t count);
    void checkEnable() { state = Value > 0; }

private:
    bool wired_ = false;
};

}  // namespace flail
