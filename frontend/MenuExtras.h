#pragma once
// The main menu's extras: the privacy notice, the rate and more-games links
// (state/ProjectLinks.h) and the global mute toggle.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace flail {

class MenuExtras : public Component {
public:
    Ref<GameObject> soundOn, soundOff;  // soundOn's picture follows the mute state
    Ref<GameObject> privacyPanel;       // optional
    Sprite spriteOn = Sprite::named("circle"), spriteOff = Sprite::named("ring");

    void Start() override;
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();
    void SoundController();
    void Accept();
    void Visit();

private:
    void showMuteState();
};


}  // namespace flail
