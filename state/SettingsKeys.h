#pragma once
// Every key the game keeps in the settings store, spelled exactly as saved
// (BOOSTER_STRENGH has no T; changing a spelling would lose players' data).
#include <string>

namespace flail::Keys {

inline constexpr char FirstTimePlayGame[] = "FirstTimePlayGame";
inline constexpr char ToLevel[] = "ToLevel";
inline constexpr char COIN[] = "COIN";
inline constexpr char TOTALSTAR[] = "TOTALSTAR";
inline constexpr char MUSIC[] = "MUSIC";
inline constexpr char SOUND[] = "SOUND";
inline constexpr char VIBRATION[] = "VIBRATION";
inline constexpr char BOOSTER_HEALTH[] = "BOOSTER_HEALTH";
inline constexpr char BOOSTER_STRENGH[] = "BOOSTER_STRENGH";
inline constexpr char BOOSTER_KILL[] = "BOOSTER_KILL";
inline constexpr char DAYLATE[] = "DAYLATE";
inline constexpr char MONTHLATE[] = "MONTHLATE";
inline constexpr char DAYCOUNT[] = "DAYCOUNT";
inline constexpr char strength[] = "strength";
inline constexpr char healthpower[] = "healthpower";
inline constexpr char incTotalhealth[] = "incTotalhealth";
inline constexpr char incTotalstrength[] = "incTotalstrength";
inline constexpr char GAMESPEED[] = "GAMESPEED";  // float
inline constexpr char currentLevelName[] = "currentLevelName";
inline constexpr char currentLevel[] = "currentLevel";
inline constexpr char maxLevel[] = "maxLevel";
inline constexpr char countLevel[] = "countLevel";
inline constexpr char LevelCompleted[] = "LevelCompleted";
inline constexpr char MODE_CONTINUE[] = "MODE_CONTINUE";  // string
inline constexpr char LEVEL_CONTINUE[] = "LEVEL_CONTINUE";
inline constexpr char BESTKILL[] = "BESTKILL";
inline constexpr char JOY_LEFT[] = "JOY_LEFT";
inline constexpr char NEVERSHOWAGAIN[] = "NEVERSHOWAGAIN";
inline constexpr char privacyPanel[] = "privacyPanel";
inline constexpr char FB_INVITE[] = "FB_INVITE";
inline constexpr char FB_SHARE[] = "FB_SHARE";
inline constexpr char Classic1[] = "Classic1";
inline constexpr char Classicunlocked[] = "Classicunlocked";

// Keys built at run time. Level numbers are decimal without leading zeros.
// Level star record: 0 locked, 4 open without stars, 1..3 won with that many.
inline std::string levelStars(const std::string& modeKey, int level) { return modeKey + std::to_string(level); }
inline std::string levelStars(const std::string& modeKey, const std::string& level) { return modeKey + level; }
// Mode unlock flag: 1 = unlocked.
inline std::string modeUnlocked(const std::string& modeKey) { return modeKey + "unlocked"; }
// Mission flag: 1 = mission 'A', 'B' or 'C' of that level achieved in a won level.
inline std::string mission(const std::string& modeKey, const std::string& level, char which) {
    return modeKey + level + "Mission" + which;
}

}  // namespace flail::Keys
