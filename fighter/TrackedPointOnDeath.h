#pragma once
// On a fighter's tracked point ("FollowPoint" / "CenterPoint"): rides on the
// head while the fighter is dead and goes back to the body on revive.
#include "platform/scene/Component.h"

namespace flail {

class TrackedPointOnDeath : public Component {
public:
    Ref<Transform> headPlayer;
    Ref<Transform> _parent;

    void Start() override;
    void _findParentHead();   // at death
    void findParentPlayer();  // at revive
};

}  // namespace flail
