/*
 * Turns real elapsed time into the alpha of one image. loadIn and loadOut set the starting alpha,
 * the length and a direction flag, and Update advances the matching timer until the fade ends.
 * Each start clears the other direction's flag, so the latest call replaces a running fade.
 */
#include "camera/FadeScript.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

void FadeScript::Awake() {
    // Takes over the configured red, green and blue, since setAlpha changes nothing but the alpha.
    colorTemp = colorNormal;
    if (blockClick) blockClick->SetActive(true);
}

void FadeScript::setAlpha(uint8_t value) {
    colorTemp.a = value;
    if (img) img->color = colorTemp.toColor();
}

void FadeScript::offblock() {
    if (blockClick) blockClick->SetActive(false);
}

void FadeScript::loadIn(float duration) {
    isLoadIn = true;
    isLoadOut = false;
    setAlpha(255);
    timeMax = duration;
    if (blockClick) blockClick->SetActive(true);
    timer = 0;
}

void FadeScript::loadOut(float duration) {
    isLoadIn = false;
    isLoadOut = true;
    setAlpha(0);
    timeMax = duration;
    if (blockClick) blockClick->SetActive(true);
    timerII = 0;
}

void FadeScript::Update() {
    // Real time: fades run through pause and slow motion.
    float dt = Time::unscaledDeltaTime();
    if (isLoadIn) {
        timer += dt;
        // A duration of 0 fails this test on the next Update and goes straight to the end, so
        // timeMax is never a zero divisor.
        if (timeMax > timer) {
            // At 0.5 s of a 2 s fade-in this gives 191; the fade-out below gives 63.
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

using flail::FadeScript;
FLAIL_COMPONENT(FadeScript) {
    type.field("blockClick", &FadeScript::blockClick);
    type.field("img", &FadeScript::img);
    type.field("colorNormal", &FadeScript::colorNormal);
    type.operation("loadIn", &FadeScript::loadIn);
    type.operation("loadOut", &FadeScript::loadOut);
    type.operation("offblock", &FadeScript::offblock);
}
