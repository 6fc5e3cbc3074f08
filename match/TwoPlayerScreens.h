#pragma once
// The screens of a two-player level: its own pause panel and an end panel
// naming the winner, used by LevelScreens instead of the single-player ones.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class LevelScreens;

class TwoPlayerScreens : public Component {
public:
    static inline Ref<TwoPlayerScreens> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<LevelScreens> guiMan;
    Ref<GameObject> TwoPlayerEndgame, TwoPlayerPauseGame, CanvasPlayer2;
    Ref<Text> txtTitle;
    // LevelScreens names side "2" when the fighter tagged "Enemy" is beaten. In a
    // scene whose first human steers the fighter tagged "Player", that side is
    // the first human's, so the numbers are swapped before they are shown.
    bool firstHumanSteersPlayer = false;

    void Awake() override;
    void Start() override;

    void clickPause();
    void click_Resume();
    void click_Menu();
    void click_Retry();
    void click_Reset();
    void _OnEndGame(const std::string& numberPlayer);

    // The human's number to show for a side number given by LevelScreens.
    std::string shownNumber(const std::string& side) const;
    // The same through the scene's manager, for the HUD's own title.
    static std::string winnerNumber(const std::string& side);
};

}  // namespace flail
