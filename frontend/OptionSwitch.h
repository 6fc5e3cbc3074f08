#pragma once
// One on/off option (MUSIC, SOUND or VIBRATION): its buttons flip it, it is
// stored at once and the audio options are applied again.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class Button;

class OptionSwitch : public Component {
public:
    std::string key;                // MUSIC, SOUND or VIBRATION
    std::vector<Ref<Button>> buttons;  // every button that flips it
    Ref<GameObject> go_On, go_Off;  // the pictures of on and off
    bool _status = false;

    void Start() override;
    void changeStatus(bool on);
    void OnClickButton();
    void UpToPref();
};

}  // namespace flail
