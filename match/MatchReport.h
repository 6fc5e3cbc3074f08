#pragma once
// The game's fields of --report, and the watch that notes when the match was
// decided.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "state/ResetOnNewMatch.h"

namespace flail {

class Engine;

// Installs the watch that notes the first frame with win or lose set.
void watchMatch(Engine& engine);
// The game's fields of --report, after the engine's.
void addMatchReport(nlohmann::json& report);

// One level's end as the run report lists it.
struct LevelEnd {
    std::string scene;
    bool won = false;
    int stars = 0;          // won levels only
    int coins = 0;          // what the level earned
    float clock = 0;        // the level clock at the end
    double realSeconds = 0; // since the level started
    double atSeconds = 0;   // since the run started
    int healthPercent = 0;  // the player's health left at the end
    std::string winner;     // two-player fights: the winning human's number
};
// Notes a level's end for the run report.
void noteLevelEnd(LevelEnd end);
const std::vector<LevelEnd>& levelEnds();

// What pieces above the match count for the run report.
struct RunTallies {
    static inline int heartbeats = 0;  // beats of the review scenes' heartbeat
    FLAIL_RESET_ON_NEW_MATCH(heartbeats);
};

}  // namespace flail
