#pragma once
// The controller of a fight scene's screens. This first cut carries the scene
// values the fighters read (boxer mode, endless mode, two-player solo) and the
// rule by which the scene's controller is published.
#include "platform/Component.h"

namespace flail {

class GUIManager : public Component {
public:
    // The controller of the current scene: set on creation when no live one is
    // registered (a destroyed controller of a previous scene reads as none).
    static inline Ref<GUIManager> Instance;

    bool modeBoxer = false;      // boxer-mode level
    bool EndlessMode = false;    // the endless mode's scene
    bool TwoPlayerSolo = false;  // a two-player level

    void Awake() override;
};

}  // namespace flail
