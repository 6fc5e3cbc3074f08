#pragma once
// The main menu's panels and every switch between them. On creation it runs
// the first-run block; on its first update it opens the start panel, or the
// level list when a level was left for it.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class ScreenFade;
class Text;

class StartManager : public Component {
public:
    static inline Ref<StartManager> Instance;  // the newest menu
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<GameObject> GUIStart, GUISelectMode, GUISelect, GUIContinue, GUIComingSoon, GUIExit, GUIOptions, GUIBoosters;
    Ref<ScreenFade> fade;
    Ref<Text> coinText;
    bool loadLevel = false;          // ToLevel was 1 at creation
    bool firstTimePlayGame = false;  // the defaults were written by this creation

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void one_player();
    void activeSelectMode();
    void levelMan_clickBack() { activeSelectMode(); }
    void activeLevelManager();
    void modeMan_back();
    void click_Back_Continue();
    void click_Back_ComingSoon();
    void click_EndlessMode();
    void click_2Player();
    void click_Exit();
    void click_Yes_Exit();
    void click_No_Exit();
    void click_Options();
    void click_Back_Options();
    void click_Boosters();
    void click_Back_Boosters();
    void click_ComingSoon();
    void offAll();
    void fade_LoadOut(float seconds);

    // Escape: back out of the panel on top; on the start panel, the exit confirmation.
    void back();
    // Closes the topmost overlay over the menu's panels (sharing, the boards,
    // the daily reward, the privacy notice); false when none is open.
    bool closeOverlay();

private:
    // Registers what the menu does when its lists and daily reward tell it.
    static void listenToTheLists();
    void fadeIn(float seconds);
    // The menu camera's slide: 0 and 1 are its two directions.
    void effect(int direction);
    // Scenes not built yet open the coming-soon notice instead.
    void launch(const std::string& scene, float fadeSeconds);
    Task delayLaunch(std::string scene);
    bool launching_ = false;
};

// Shows or hides an optional panel.
void showPanel(GameObject* panel, bool shown);

}  // namespace flail
