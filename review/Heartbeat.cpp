/*
 * Start launches one endless sequence that waits before it counts, so the first beat comes a full
 * `interval` after it begins. The count lives in RunTallies, so several heartbeats would add to
 * one total.
 */
#include "review/Heartbeat.h"

#include <string>

#include "match/MatchReport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void Heartbeat::Start() { StartCoroutine(beat()); }

Task Heartbeat::beat() {
    for (;;) {
        co_await WaitForSeconds(interval);
        ++RunTallies::heartbeats;
        Log::Debug("heartbeat " + std::to_string(RunTallies::heartbeats) + " at " + std::to_string(Time::time()));
    }
}

}  // namespace flail

using flail::Heartbeat;
FLAIL_COMPONENT(Heartbeat) { type.field("interval", &Heartbeat::interval); }
