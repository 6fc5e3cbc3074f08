#pragma once
// What the match tells the game above it. The missions, the ads and the
// leaderboards know the match; the match does not know them: each registers
// here, as it becomes the level's or the run's, what it does at these
// moments. A hook nobody registered does nothing; a new match clears them all.
#include <functional>

#include "state/Hooks.h"
#include "state/LevelPlayed.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

struct MatchEvents {
    // The level ended and its missions are to be evaluated.
    static inline std::function<void(bool won, const LevelPlayed& level)> missionsDue;
    // The stars the missions gave the level just won.
    static inline std::function<int()> missionStars;
    // An interstitial is due: on pause (the first network only) and soon after a level's end.
    static inline std::function<void(bool firstNetworkOnly)> interstitialDue;
    // A new best of endless-run kills, for the leaderboard.
    static inline std::function<void(int kills)> newBestKills;

    FLAIL_RESET_ON_NEW_MATCH(missionsDue, missionStars, interstitialDue, newBestKills);
};

}  // namespace flail
