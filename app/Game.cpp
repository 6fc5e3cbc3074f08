// The game's subsystems, one ordered list, installed after the engine's: the
// autoplay bot (when asked for) plays before the match watch notes the outcome.
#include "control/AutoplayBot.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace flail {

void installGameSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay) AutoplayBot::install(engine.scene());
    watchMatch(engine);
}

}  // namespace flail
