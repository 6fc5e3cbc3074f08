#pragma once
// In a level scene: makes sure the table of modes is held when the level was
// started on its own, without the game's start-up (tests, tools).

#include "platform/scene/Component.h"

namespace flail {

class ModeTableLoader : public Component {
public:
    void Awake() override;
};

}  // namespace flail
