#pragma once
// A fixed pool of one effect kind, made when the level starts so that no
// effect is created during a fight. A busy pool drops the request.
#include <vector>

#include "platform/data/Template.h"
#include "platform/scene/Component.h"

namespace flail {

class EffectKindPool : public Component {
public:
    Template pref;                          // configured: effect template carrying PooledEffectReturn
    std::vector<Ref<GameObject>> objectsPool;
    int maxObjects = 0;                       // configured: pool size

    void Awake() override { initialise(); }

    // Makes the copies: named after the template plus their index, inactive,
    // under this object.
    void initialise();
    // Plays the first idle copy at `pos`; it leaves the pool's object for the
    // scene root and comes back to the pool when its particles end.
    void _ChooseEffect(Vector3 pos);
};

}  // namespace flail
