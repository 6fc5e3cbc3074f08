#pragma once
// The main menu's camera slide: a switch between panels moves the camera a
// step each frame towards one of two targets, then jumps it back home.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Camera;

class MenuCameraSlide : public Component {
public:
    // The menu's slide (set on creation; a destroyed one reads as none).
    static inline Ref<MenuCameraSlide> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<Camera> camMain;        // default: the main camera, taken on first update
    Vector3 From;               // the camera's home
    std::vector<Vector3> To;    // the two targets
    float duration = 0.5f;      // the largest step per frame, in world units
    bool playEffect = false;
    Vector3 target;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Starts sliding towards entry `index` of To; an entry that is not there is ignored.
    void PlayEffect(int index);
};

}  // namespace flail
