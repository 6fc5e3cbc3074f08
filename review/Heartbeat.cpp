// A diagnostic component: a timed sequence that beats once per `interval`
// scaled seconds and logs it. The Sample scene uses it to show the frame loop
// and the sequences running; --report prints the beats counted.
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

class Heartbeat : public Component {
public:
    float interval = 1;
    static inline int beats = 0;

    void Start() override { StartCoroutine(beat()); }

    Task beat() {
        for (;;) {
            co_await WaitForSeconds(interval);
            ++beats;
            Log::Debug("heartbeat " + std::to_string(beats) + " at " + std::to_string(Time::time()));
        }
    }
};

namespace {
const ReportField heartbeatsField("heartbeats", [] { return Heartbeat::beats; });
}

}  // namespace flail

using flail::Heartbeat;
FLAIL_COMPONENT(Heartbeat) { type.field("interval", &Heartbeat::interval); }
