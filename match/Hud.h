#pragma once
// The fight's HUD: the play group, the pause button, the coin and time
// counters, the big centre title (countdown and result), the second player's
// controls, the ready countdown that ends the frozen start (or the boss title
// on a boss level) and the level clock that the missions test.
#include <cstdint>
#include <string>

#include "platform/data/Template.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class BigTitle;

class Hud : public Component {
public:
    // The HUD of the current scene: set on creation when no live one is registered.
    static inline Ref<Hud> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    // Coin bookkeeping of the level.
    static inline int32_t previousValue = 0, currentValue = 0, totalValue = 0;
    FLAIL_RESET_ON_NEW_MATCH(previousValue, currentValue, totalValue);

    bool twoPlayer = false;
    Ref<Text> txtTime, txtCoin, txtTitleTime;
    float timer = 0;  // scaled seconds of fighting
    Ref<BigTitle> countdownready;
    Ref<BigTitle> panelWin_Lose;
    Ref<GameObject> GUIPlay, btnPause, CanvasPlayerSecond;
    bool endLessMode = false;
    Ref<GameObject> canvasJoyLeft, canvasJoyRight;
    Template bossLevel;
    Ref<GameObject> boss;

    void Awake() override;
    void Start() override;
    void Update() override;

    void startCountReady();
    void setTextOnWin();
    void setTextOnLose();
    void setTextTwoPlayer(const std::string& text);
    void setTextOnWin_Lose(const std::string& text);
    void setTextTime(int time);
    void setCoin(int coins);
    bool checkCompleteInSeconds(int value) const { return timer <= float(value); }
    void clickPause();
    void changeToLeft(bool state);
    // The revive takes the result title away again.
    void hideResult();

private:
    // Registers what the HUD shows when the player has lost or is revived.
    static void listenToTheFight();
    Task delayCountdown();
    bool countdownStarted_ = false;
};

}  // namespace flail
