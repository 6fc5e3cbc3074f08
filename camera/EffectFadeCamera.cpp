/*
 * Slides the camera in steps of limited length towards a chosen target and returns it to From on
 * arrival. PlayEffect only selects the target and raises playEffect; Update does the moving and
 * lowers the flag.
 */
#include "camera/EffectFadeCamera.h"

#include "platform/render/Render.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void EffectFadeCamera::Awake() { Instance = this; }

void EffectFadeCamera::OnDestroy() {
    // A component that has since been replaced as Instance must not clear its successor.
    if (Instance.get() == this) Instance = nullptr;
}

void EffectFadeCamera::Start() {
    if (!camMain) camMain = Camera::main();
}

void EffectFadeCamera::PlayEffect(int index) {
    if (index < 0 || index >= int(To.size())) return;
    // A call during a slide redirects it from wherever the camera is.
    target = To[size_t(index)];
    playEffect = true;
}

void EffectFadeCamera::Update() {
    if (!playEffect || !camMain) return;
    Transform& cam = camMain->transform();
    Vector3 at = cam.position();
    Vector3 way = target - at;
    // With 3 units left and a step of 0.5, the camera covers a sixth of the way; a remainder
    // within one step lands exactly on the target.
    float left = way.magnitude();
    // Per frame, as the menu's other slides: a fixed step, not scaled by time.
    Vector3 next = left <= duration || left == 0 ? target : at + way * (duration / left);
    cam.setPosition(next);
    if ((target - next).magnitude() <= 0.1f) {
        playEffect = false;
        cam.setPosition(From);
    }
}

}  // namespace flail

using flail::EffectFadeCamera;
FLAIL_COMPONENT(EffectFadeCamera) {
    type.field("camMain", &EffectFadeCamera::camMain);
    type.field("From", &EffectFadeCamera::From);
    type.field("To", &EffectFadeCamera::To);
    type.field("duration", &EffectFadeCamera::duration).min(0);
    type.operation("PlayEffect", &EffectFadeCamera::PlayEffect);
}
