#pragma once
// The controller of a fight scene's screens. This first cut carries the scene
// values the fighters read (boxer mode, endless mode, two-player solo) and the
// rule by which the scene's controller is published.
#include "platform/scene/Component.h"

namespace flail {

class GUIManager : public Component {
public:
    // The controller of the current scene: set on creation when no live one is
    // registered (a destroyed controller of a previous scene reads as none).
    static inline Ref<GUIManager> Instance;

    bool modeBoxer = false;      // boxer-mode level
    bool EndlessMode = false;    // the endless mode's scene
    bool TwoPlayerSolo = false;  // a two-player level
    // The health-up button and the two kill-all buttons of the booster bar.
    Ref<GameObject> fromhealth, killAllbtn, killbh;

    // Published for the fighters' health and the boosters.
    static inline Ref<GameObject> healthUpbtn, killAllbtns, Killb;
    static inline Ref<GameObject> playerObject;
    // Coins earned in the current level (the roster adds each kill's reward).
    static inline int tempText = 0;

    void Awake() override;
    // Opens the lose screen (the screens themselves come later; logged for now).
    void OnLose();
    // Opens the win screen (the screens themselves come later; logged for now).
    void OnCompleted();
};

}  // namespace flail
