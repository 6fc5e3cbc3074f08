#pragma once
// The boss-level title: its four pieces slide apart for half a second, then it
// removes itself.
#include "platform/scene/Component.h"

namespace flail {

class BossTitle : public Component {
public:
    void Start() override;

private:
    Task run();
};

}  // namespace flail
