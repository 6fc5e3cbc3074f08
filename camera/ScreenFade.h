#pragma once
// The screen fade: a full-screen image fades from opaque to clear (loadIn) or
// from clear to opaque (loadOut) over real seconds, so it runs during pause
// and slow motion. A blocker swallows clicks while a fade runs, and stays up
// after a fade-out, which is followed by a scene change.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace flail {

class Image;

class ScreenFade : public Component {
public:
    Ref<GameObject> blockClick;  // configured: swallows input
    Ref<Image> img;              // configured: the full-screen image
    Color32 colorNormal{0, 0, 0, 255};
    Color32 colorTemp{0, 0, 0, 255};  // the colour shown; the fade sets its alpha
    float timer = 0;             // seconds into the current fade-in
    float timerII = 0;           // seconds into the current fade-out
    float timeMax = 0;           // length of the current fade
    bool isLoadIn = false, isLoadOut = false;

    void Awake() override;
    void Update() override;

    void loadIn(float duration);
    void loadOut(float duration);
    void setAlpha(uint8_t value);
    void offblock();
};

}  // namespace flail
