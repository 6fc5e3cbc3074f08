/*
 * Moves the camera towards a chosen point by a fixed distance each frame and puts it back at From
 * on arrival; PlayEffect sets the target and the flag that Update runs on.
 */
#include "camera/MenuCameraSlide.h"

#include "platform/render/Render.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void MenuCameraSlide::Awake() { Instance = this; }

void MenuCameraSlide::OnDestroy() {
    // A newer slide may already have registered itself in Awake; its entry must survive this one's
    // destruction.
    if (Instance.get() == this) Instance = nullptr;
}

void MenuCameraSlide::Start() {
    if (!camMain) camMain = Camera::main();
}

void MenuCameraSlide::PlayEffect(int index) {
    if (index < 0 || index >= int(To.size())) return;
    target = To[size_t(index)];
    playEffect = true;
}

void MenuCameraSlide::Update() {
    if (!playEffect || !camMain) return;
    Transform& cam = camMain->transform();
    Vector3 at = cam.position();
    Vector3 way = target - at;
    float left = way.magnitude();
    // Per frame, as the menu's other slides: a fixed step, not scaled by time.
    Vector3 next = left <= duration || left == 0 ? target : at + way * (duration / left);
    cam.setPosition(next);
    // With a step of 0.5 and 1.2 to go, the distance left runs 0.7, 0.2, 0, and the jump home
    // comes in that third frame.
    if ((target - next).magnitude() <= 0.1f) {
        playEffect = false;
        cam.setPosition(From);
    }
}

}  // namespace flail

using flail::MenuCameraSlide;
FLAIL_COMPONENT(MenuCameraSlide) {
    type.field("camMain", &MenuCameraSlide::camMain);
    type.field("From", &MenuCameraSlide::From);
    type.field("To", &MenuCameraSlide::To);
    type.field("duration", &MenuCameraSlide::duration).min(0);
    type.operation("PlayEffect", &MenuCameraSlide::PlayEffect);
}
