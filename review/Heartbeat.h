#pragma once
// A diagnostic component: a timed sequence that beats once per `interval`
// scaled seconds and logs it. The Sample scene uses it to show the frame loop
// and the sequences running; --report prints the beats counted (RunTallies).
#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"

namespace flail {

class Heartbeat : public Component {
public:
    float interval = 1;

    void Start() override;
    Task beat();
};

}  // namespace flail
