#pragma once
// Reading the level star records.
#include <string>

namespace flail {

struct LevelStars {
    enum class State { Locked, Open, Completed };
    State state = State::Locked;
    int stars = 0;  // lit stars, 1..v when completed
};

// 0: locked; 4: open, no star lit; any other v: open and completed with stars 1..v.
LevelStars decodeLevelStars(int record);

// Stars of a record in a sum: 4 (open, not yet won) counts as 0.
inline int starsCounted(int record) { return record == 4 ? 0 : record; }

// The sum over levels 1..levelCount of the mode's star records.
int starTotalOfMode(const std::string& modeKey, int levelCount);

}  // namespace flail
