#pragma once
// Where a level's screens and HUD controls are in its scene, as
// LevelTest::press, visible and objectAt take them.

namespace flail::test {

inline constexpr char kBriefing[] = "LevelScreens/ScreensCanvas/MissionPanel";
inline constexpr char kPlay[] = "LevelScreens/ScreensCanvas/MissionPanel/Card/PlayButton";
inline constexpr char kPausePanel[] = "LevelScreens/ScreensCanvas/PausePanel";
inline constexpr char kResume[] = "LevelScreens/ScreensCanvas/PausePanel/Resume";
inline constexpr char kEndScreen[] = "LevelScreens/ScreensCanvas/EndGame";
inline constexpr char kTitleWin[] = "LevelScreens/ScreensCanvas/EndGame/TitleWin";
inline constexpr char kTitleLose[] = "LevelScreens/ScreensCanvas/EndGame/TitleLose";
inline constexpr char kRevive[] = "LevelScreens/ScreensCanvas/EndGame/TitleLose/Revive";
inline constexpr char kNextLevel[] = "LevelScreens/ScreensCanvas/EndGame/Buttons/Row/NextLevel";
inline constexpr char kRestart[] = "LevelScreens/ScreensCanvas/EndGame/Buttons/Row/Restart";
inline constexpr char kHud[] = "Canvas/GUIPlay";
inline constexpr char kJoystickZone[] = "Canvas/GUIPlay/JoystickZone";
inline constexpr char kPauseButton[] = "Canvas/btnPause";

}  // namespace flail::test
