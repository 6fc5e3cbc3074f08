#pragma once
// Which level a fight scene is: its mode key and level number. Taken once at
// level start, so what is recorded at the end belongs to the level played even
// when the quick-play track has moved on in between.
#include <optional>
#include <string>
#include <string_view>

namespace flail {

struct LevelPlayed {
    std::string mode;
    int level = 0;

    std::string levelName() const { return std::to_string(level); }
    std::string sceneName() const { return mode + "_" + levelName(); }
};

// "Classic_3" gives {"Classic", 3}; a name without a "_<number>" ending gives none.
std::optional<LevelPlayed> parseLevelScene(std::string_view sceneName);

// The level of the active scene when its name says it, else the shared
// current mode and level.
LevelPlayed levelPlayedNow();

// Levels in a mode: the mode table's record, else the stored maxLevel; 0 when
// neither knows.
int levelsInMode(const std::string& mode);

}  // namespace flail
