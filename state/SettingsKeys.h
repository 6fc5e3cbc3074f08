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

// Comfort options. Absent in saves older than them: flashes and slow motion
// read as on, large text as off, the joystick as medium.
inline constexpr char SCREEN_FLASHES[] = "SCREEN_FLASHES";      // 1 on, 0 off
inline constexpr char SLOW_MOTION_ZOOM[] = "SLOW_MOTION_ZOOM";  // 1 on, 0 off
inline constexpr char LARGE_TEXT[] = "LARGE_TEXT";              // 1 on, 0 off
inline constexpr char JOY_SIZE[] = "JOY_SIZE";                  // 0 small, 1 medium, 2 large

// Controls: the key and the pad button of each action, by the action's id
// ("P1_LEFT", "PAUSE", ...; state/Controls.h), as SDL's key name and the pad
// button's name (strings).
inline std::string controlKey(const std::string& id) { return "KEY_" + id; }
inline std::string controlPad(const std::string& id) { return "PAD_" + id; }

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
