/*
 * Works out which level is being fought, preferring the active scene's name over the shared mode
 * and level, which may already have moved on.
 */
#include "state/LevelPlayed.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"

namespace flail {

std::optional<LevelPlayed> parseLevelScene(std::string_view sceneName) {
    // The last underscore splits the name, so "Old_Town_3" gives mode "Old_Town" and level 3.
    size_t cut = sceneName.rfind('_');
    if (cut == std::string_view::npos || cut == 0 || cut + 1 >= sceneName.size()) return std::nullopt;
    std::string_view digits = sceneName.substr(cut + 1);
    int level = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // All the digits must be consumed: "Classic_3b" stops at the b and is refused, as are overflow
    // and level 0.
    if (error != std::errc{} || end != digits.data() + digits.size() || level <= 0) return std::nullopt;
    return LevelPlayed{std::string(sceneName.substr(0, cut)), level};
}

LevelPlayed levelPlayedNow() {
    if (Engine::exists())
        if (auto fromScene = parseLevelScene(Engine::current().scene().name())) return *fromScene;
    LevelPlayed shared{ModeInPlay::nameMode, 0};
    std::string_view name = ModeInPlay::nameLevel;
    // Text that does not start with a number leaves the level at 0.
    std::from_chars(name.data(), name.data() + name.size(), shared.level);
    return shared;
}

int levelsInMode(const std::string& mode) {
    if (ModeInPlay::MODEINFOS)
        for (const MODEINFO& record : *ModeInPlay::MODEINFOS)
            if (record.keyMode == mode) return record.maxLevel;
    return PlayerPrefs::GetInt(Keys::maxLevel);
}

}  // namespace flail
