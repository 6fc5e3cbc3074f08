#pragma once
// The old-TV overlay: a full-screen picture that flashes in and fades out
// when the follow camera starts a glide. Replaying it restarts it.
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"

namespace flail {

class Graphic;

class OldTvOverlay : public Component {
public:
    Ref<Graphic> overlay;  // default: the graphic on this object
    float fromAlpha = 0.35f, toAlpha = 0;
    float duration = 0.4f;  // real seconds

    void PlayOldTV();
    void OffOldTV();

private:
    TweenHandle twAl;
};

}  // namespace flail
