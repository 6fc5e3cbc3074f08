#pragma once
// The level's two-page tutorial: how the joystick steers, and which side it
// sits on. It stays until the player closes it ("done" or "never show again"),
// then the level's briefing shows.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace flail {

class Image;

class TutorialManager : public Component {
public:
    Ref<GameObject> joystickTip, ControlTip;  // the two pages
    Ref<GameObject> btnNext;
    Ref<GameObject> panelBlockLeft, panelBlockRight;  // overlays of the side not chosen
    Ref<Image> statusA, statusB;                      // page dots
    std::vector<Sprite> spr = std::vector<Sprite>(2);  // 0: the page shown, 1: another page
    bool inTipJoy = false;
    bool isJoyLeft = true;

    void Start() override;
    void TipJoystick();
    void TipControl();
    void dragging();
    void setJoyLeft();
    void setJoyRight();
    void saveDateJoyLeft(bool left);
    void SendInfoToGUI();
    void clickDone();
    void NeverShowAgain();

private:
    void close();
    void showDots(int a, int b);
};

}  // namespace flail
