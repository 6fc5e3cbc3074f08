/*
 * Turns stored integer level records into a lock state with a star count, and sums the stars of a
 * mode straight from the settings store.
 */
#include "state/LevelStars.h"

#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"

namespace flail {

LevelStars decodeLevelStars(int record) {
    if (record == 0) return {LevelStars::State::Locked, 0};
    if (record == 4) return {LevelStars::State::Open, 0};
    return {LevelStars::State::Completed, record};
}

int starTotalOfMode(const std::string& modeKey, int levelCount) {
    int total = 0;
    // Levels count from 1: records 3, 4 and 2 total 3 + 0 + 2 = 5, and a levelCount of 0 gives 0.
    for (int level = 1; level <= levelCount; ++level)
        total += starsCounted(PlayerPrefs::GetInt(Keys::levelStars(modeKey, level)));
    return total;
}

}  // namespace flail
