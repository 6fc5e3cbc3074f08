#pragma once
// The one controller of a fight scene's screens: prepares the level (match
// flags, boss-level freeze, briefing, fade-in, the frozen start before the
// ready countdown), opens the win and lose screens, pauses and resumes,
// revives the player, advances the quick-play track after a win, and leaves
// the level for the next one, a replay, the level list or the main menu.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/LevelPlayed.h"
#include "state/LevelRules.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class EndScreen;
class ScreenFade;

// Configured with the level's rules (boxer, endless, two-player), which it
// puts in force on creation.
class LevelScreens : public Component, public LevelRules {
public:
    // The controller of the current scene: set on creation when no live one is
    // registered (a destroyed controller of a previous scene reads as none).
    static inline Ref<LevelScreens> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<EndScreen> endScreen;
    // The pause panel (its PauseGameScript shows the booster overview).
    Ref<GameObject> pauseGameScript;
    Ref<GameObject> MissionPanel;
    Ref<ScreenFade> screenFade;  // the first one among the children when not set
    Ref<Transform> cam;
    bool joystickIsLeft = false;
    Ref<GameObject> btnJoyLeft, btnJoyRight;
    // The HUD's joystick area: on the left half, mirrored to the right with JOY_LEFT 1.
    Ref<RectTransform> joystickZone;
    // The booster bar's buttons: on the side the joystick leaves free.
    std::vector<Ref<RectTransform>> boosterColumn;
    Ref<Text> levelCompleteNumberText;
    // The health-up button and the two kill-all buttons of the booster bar.
    Ref<GameObject> fromhealth, killAllbtn, killAllBar;

    // Coins earned in the current level (the roster adds each kill's reward).
    static inline int32_t tempText = 0;
    FLAIL_RESET_ON_NEW_MATCH(tempText);
    // What the win title took from tempText when it showed them, kept for the
    // double-coins reward.
    static inline int32_t keptCoins = 0;
    FLAIL_RESET_ON_NEW_MATCH(keptCoins);
    static int32_t coinsEarned() { return keptCoins + tempText; }
    static inline int32_t levelCompletedNumb = 0;
    static inline Ref<GameObject> playerObject;
    FLAIL_RESET_ON_NEW_MATCH(levelCompletedNumb, playerObject);
    // Published for the boosters; the player's health shows them as it falls.
    static inline Ref<GameObject> healthUpbtn, killAllbtns, Killb;
    FLAIL_RESET_ON_NEW_MATCH(healthUpbtn, killAllbtns, Killb);

    void OnEnable() override;
    void Awake() override;
    void Start() override;

    void OnCompleted();
    void OnLose();
    void click_Pause();
    void click_UnPause();
    void offReady();
    void SkipMission();
    void unlockLevel();
    void NoBooster();
    void FindEnemies();
    void revivePlayer();
    void click_NextLevel();
    void click_Restart();
    void click_ToLevels();
    void Click_ToHome();
    void ToMainMenu();
    void changeJoyToLeft();
    void changeJoyToRight();
    void setInfoJoy() {}

    // The level of this scene, taken at level start.
    const LevelPlayed& levelPlayed() const { return played_; }
    // Whether this level is the boss level of its mode.
    static bool isBossLevel(const LevelPlayed& level);
    // How often the win and the lose screen were opened in this level.
    int winScreenOpenings() const { return winOpenings_; }
    int loseScreenOpenings() const { return loseOpenings_; }
    // The frozen start is over (the countdown has ended).
    bool ready() const { return ready_; }
    // The player's pause is open (it outlasts the countdown's end).
    bool pausedByPlayer() const { return pausedByPlayer_; }
    // No ad is on top: an ad keeps the level stopped until the player has closed it.
    static bool mayResume();
    // The level's normal time scale (the slow-motion controller's).
    static float levelTimeScale();
    // The normal time scale with its physics step (after pause, revive, countdown).
    static void restoreLevelTimeScale();
    // Puts the HUD's joystick on the side JOY_LEFT names.
    void placeJoystick();
    // Ends the boss level's freeze of both fighters.
    void releaseFrozenFighters();

private:
    Task delayFix();
    Task showInterstitialSoon();
    Task delay_ReplayLevel();
    Task delayLoad_ToLevel();
    Task delay_loadTomenu();
    Task reviveAfterAds();
    void moveToCamera();
    // Registers what the level does when a fighter is hurt or the player has lost.
    static void listenToTheFight();
    // Opens the tutorial over the level; closing it shows the briefing.
    void createTutorial();
    void freezeFighters();
    void showPlayGroup(bool visible);
    void openNextLevel();
    // Loads the scene at a build index when the build list has one there;
    // otherwise says so and the level stays as it is.
    static bool loadBuildIndex(int index);
    void stayAfterFailedLeave();
    void noteEnd(bool won);
    void noteTwoPlayerEnd(const std::string& side);

    LevelPlayed played_;
    std::vector<Ref<Rigidbody2D>> frozen_;
    bool ready_ = false;
    bool skipped_ = false;
    bool completed_ = false;
    bool loseShown_ = false;
    bool leaving_ = false;
    bool pausedByPlayer_ = false;
    bool reviveWaiting_ = false;   // a revive waits for the ad on top to close
    double startedAt_ = 0;  // real seconds
    int winOpenings_ = 0, loseOpenings_ = 0;
};

}  // namespace flail
