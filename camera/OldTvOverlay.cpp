/*
 * Flashes a picture by setting its alpha and handing the fade to a tween, whose handle lets a
 * replay or OffOldTV stop it.
 */
#include "camera/OldTvOverlay.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/Comfort.h"

namespace flail {

void OldTvOverlay::PlayOldTV() {
    Graphic* picture = overlay ? overlay.get() : GetComponent<Graphic>();
    if (!picture || !Comfort::screenFlashes()) return;
    // Counted only past the checks above, so a flash turned off in the comfort settings neither
    // counts nor activates the object.
    ++Comfort::overlayFlashes;
    gameObject().SetActive(true);
    // An earlier fade still running would go on writing the alpha set below.
    twAl.kill();
    picture->color.a = fromAlpha;
    // Real seconds: a glide often starts during slow motion.
    twAl = Tween::fade(*picture, toAlpha, duration).setUnscaled();
}

void OldTvOverlay::OffOldTV() {
    twAl.kill();
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::OldTvOverlay;
FLAIL_COMPONENT(OldTvOverlay) {
    type.field("overlay", &OldTvOverlay::overlay);
    type.field("fromAlpha", &OldTvOverlay::fromAlpha);
    type.field("toAlpha", &OldTvOverlay::toAlpha);
    type.field("duration", &OldTvOverlay::duration);
    type.operation("PlayOldTV", &OldTvOverlay::PlayOldTV);
    type.operation("OffOldTV", &OldTvOverlay::OffOldTV);
}
