#pragma once
// One on/off option (MUSIC, SOUND, VIBRATION or a comfort option): its
// buttons flip it, it is stored at once and the options are applied again.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class Button;

class OptionSwitch : public Component {
public:
    std::string key;                // MUSIC, SOUND, VIBRATION, SCREEN_FLASHES, ...
    bool defaultOn = false;         // what a save without the key reads as
    std::vector<Ref<Button>> buttons;  // every button that flips it
    Ref<GameObject> go_On, go_Off;  // the pictures of on and off
    bool _status = false;

    void Start() override;
    void changeStatus(bool on);
    void OnClickButton();
    void UpToPref();
};

}  // namespace flail
