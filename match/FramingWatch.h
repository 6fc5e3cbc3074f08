#pragma once
// The run report's camera measure, for the first fight of the run: in how many
// of its frames some drawn part of a fighter in play was outside the screen's
// safe area, or under a piece of the HUD or a banner, and the same for the
// frames of its ready countdown.
#include <nlohmann/json.hpp>

namespace flail {

class Engine;

// Installs the watch that looks at every drawn frame of the first fight.
void watchFraming(Engine& engine);
// offscreenShare, hudOverlapShare and countdownOffscreenShare (null before any such frame).
void addFramingReport(nlohmann::json& report);

}  // namespace flail
