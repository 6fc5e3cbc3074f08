#pragma once
// A marker over the player that shows for three seconds of play whenever it is
// enabled (the level's start, a revive), so the player finds their fighter.
#include "platform/scene/Component.h"

namespace flail {

class PlayerMarker : public Component {
public:
    void OnEnable() override;

private:
    Task showForAWhile();
};

}  // namespace flail
