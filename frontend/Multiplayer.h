#pragma once
// The main menu's two-player panels: the two-player panel, its versus panel
// where the level is chosen, and the loading of the chosen two-player scene.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Multiplayer : public Component {
public:
    static inline Ref<Multiplayer> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Ref<GameObject> GUIMultiplayer, GUIVersus;
    Ref<GameObject> panelBlock;  // shown while a two-player scene loads

    void Start() override;
    void OnDestroy() override;

    void clickMultiplayer();
    void back_multiplayer();
    void clickVersus();
    void back_versus();
    void click_classic();
    void click_Boxer();
    // Escape or B: closes the panel on top; false when none is open.
    bool back();

private:
    void load(std::string scene);
    Task delayLoad(std::string scene);
    bool loading_ = false;
};

}  // namespace flail
