/*
 * Drives the alpha of one image from a timer in Update, while a separate object blocks input.
 * loadIn and loadOut each set the starting alpha, the length and their own flag and clear the
 * other's, so the latest call wins. Update then works out the alpha from the time elapsed and sets
 * the exact end value when time is up.
 */
#include "camera/ScreenFade.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

void ScreenFade::Awake() {
    colorTemp = colorNormal;
    // The blocker is up from creation, before a fade has been asked for.
    if (blockClick) blockClick->SetActive(true);
}

void ScreenFade::setAlpha(uint8_t value) {
    colorTemp.a = value;
    if (img) img->color = colorTemp.toColor();
}

void ScreenFade::offblock() {
    if (blockClick) blockClick->SetActive(false);
}

void ScreenFade::loadIn(float duration) {
    isLoadIn = true;
    isLoadOut = false;
    setAlpha(255);
    timeMax = duration;
    if (blockClick) blockClick->SetActive(true);
    timer = 0;
}

void ScreenFade::loadOut(float duration) {
    isLoadIn = false;
    isLoadOut = true;
    setAlpha(0);
    timeMax = duration;
    if (blockClick) blockClick->SetActive(true);
    timerII = 0;
}

void ScreenFade::Update() {
    // Real time: fades run through pause and slow motion.
    float dt = Time::unscaledDeltaTime();
    if (isLoadIn) {
        timer += dt;
        // Also keeps a zero length from being divided by: such a fade ends on the next Update. At
        // 0.5 of 2 seconds the alpha is 1.5 / 2 * 255 = 191.25, cut to 191.
        if (timeMax > timer) {
            setAlpha(uint8_t((timeMax - timer) / timeMax * 255));
            return;
        }
        // Whatever the frame time, a finished fade-in leaves the screen clear.
        isLoadIn = false;
        timer = 0;
        setAlpha(0);
        offblock();
    } else if (isLoadOut) {
        timerII += dt;
        if (timeMax > timerII) {
            setAlpha(uint8_t(timerII / timeMax * 255));
            return;
        }
        // A finished fade-out covers the screen; the blocker stays for the scene change.
        isLoadOut = false;
        timerII = 0;
        setAlpha(255);
    }
}

}  // namespace flail

using flail::ScreenFade;
FLAIL_COMPONENT(ScreenFade) {
    type.field("blockClick", &ScreenFade::blockClick);
    type.field("img", &ScreenFade::img);
    type.field("colorNormal", &ScreenFade::colorNormal);
    type.operation("loadIn", &ScreenFade::loadIn);
    type.operation("loadOut", &ScreenFade::loadOut);
    type.operation("offblock", &ScreenFade::offblock);
}
