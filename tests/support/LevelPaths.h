#pragma once
// Where a level's screens and HUD controls are in its scene, as
// LevelTest::press, visible and objectAt take them. Strings, not literals:
// g++ 12 takes a literal's inlined concatenation for an overflow
// (-Warray-bounds).
#include <string>

namespace flail::test {

inline const std::string kBriefing = "LevelScreens/ScreensCanvas/MissionPanel";
inline const std::string kPlay = "LevelScreens/ScreensCanvas/MissionPanel/Card/PlayButton";
inline const std::string kPausePanel = "LevelScreens/ScreensCanvas/PausePanel";
inline const std::string kResume = "LevelScreens/ScreensCanvas/PausePanel/Resume";
inline const std::string kEndScreen = "LevelScreens/ScreensCanvas/EndGame";
inline const std::string kTitleWin = "LevelScreens/ScreensCanvas/EndGame/TitleWin";
inline const std::string kTitleLose = "LevelScreens/ScreensCanvas/EndGame/TitleLose";
inline const std::string kRevive = "LevelScreens/ScreensCanvas/EndGame/TitleLose/Revive";
inline const std::string kNextLevel = "LevelScreens/ScreensCanvas/EndGame/Buttons/Row/NextLevel";
inline const std::string kRestart = "LevelScreens/ScreensCanvas/EndGame/Buttons/Row/Restart";
inline const std::string kHud = "Canvas/GUIPlay";
inline const std::string kJoystickZone = "Canvas/GUIPlay/JoystickZone";
inline const std::string kPauseButton = "Canvas/btnPause";

}  // namespace flail::test
