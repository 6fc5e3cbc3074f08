#pragma once
// One mode button: picture, title, stars earned out of possible and, while
// the mode is locked, its price and the button that buys it.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "state/ModeInPlay.h"

namespace flail {

class Button;
class Image;
class Text;

class ButtonMode : public Component {
public:
    std::string key;
    Ref<Text> info;             // "S/3N", or "SOON" for a mode without levels
    int numStarActive = 0;
    Ref<Button> buttonMode;       // opens the level list
    Ref<Button> buttonUnlock;     // buys the mode
    Ref<Text> txtPriceUnlock;
    Ref<GameObject> imgUnlock;  // the lock
    int priceUnlock = 0;
    bool unlocked = false;
    Ref<Text> txtTitle;
    Ref<Image> imageMap;        // the mode's picture
    int maxLevel = 0;
    std::string nameUI;
    MODEINFO CURmodeInfo;

    void Awake() override;
    void _SETUP(const MODEINFO& record);
    int getTotalNumStarMode(int levels);
    void onClick_buttonUnlock();
    void OnClickButton();
    void SetStatus(bool isUnlocked);
    bool checkUnlocked() const;
};

}  // namespace flail
