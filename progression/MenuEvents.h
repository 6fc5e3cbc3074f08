#pragma once
// What the mode and level lists and the daily reward tell, or ask, the main
// menu above them. The menu (frontend's StartManager) registers here as it is
// created. A hook nobody registered does nothing; a new match clears them all.
#include <functional>

#include "state/Hooks.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

struct MenuEvents {
    // The wallet changed: the menu's coin label follows it.
    static inline std::function<void()> coinsChanged;
    // A mode was chosen: the menu opens its level list.
    static inline std::function<void()> levelListDue;
    // A level was chosen: the menu hides and fades out while the level loads.
    static inline std::function<void()> levelChosen;
    // Whether the menu's creation wrote the first-run defaults.
    static inline std::function<bool()> firstRun;

    FLAIL_RESET_ON_NEW_MATCH(coinsChanged, levelListDue, levelChosen, firstRun);
};

}  // namespace flail
