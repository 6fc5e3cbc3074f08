/*
 * Runs a single alpha tween on the overlay picture, held in twAl so that a replay or a switch-off
 * can stop the one in progress.
 */
#include "camera/OldTVScript.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

void OldTVScript::PlayOldTV() {
    Graphic* picture = overlay ? overlay.get() : GetComponent<Graphic>();
    // With no picture to fade, the object's active state stays untouched too.
    if (!picture) return;
    gameObject().SetActive(true);
    // Stopped before the alpha is reset, so an earlier fade cannot write over the new start value.
    twAl.kill();
    picture->color.a = fromAlpha;
    // Real seconds: a glide often starts during slow motion.
    twAl = Tween::fade(*picture, toAlpha, duration).setUnscaled();
}

void OldTVScript::OffOldTV() {
    twAl.kill();
    gameObject().SetActive(false);
}

}  // namespace flail

using flail::OldTVScript;
FLAIL_COMPONENT(OldTVScript) {
    type.field("overlay", &OldTVScript::overlay);
    type.field("fromAlpha", &OldTVScript::fromAlpha);
    type.field("toAlpha", &OldTVScript::toAlpha);
    type.field("duration", &OldTVScript::duration);
    type.operation("PlayOldTV", &OldTVScript::PlayOldTV);
    type.operation("OffOldTV", &OldTVScript::OffOldTV);
}
