#pragma once
// The rules of the level being fought, for the pieces below the match (the
// fighters, their drivers, the camera) that must follow them without knowing
// the screens that run the level. The level's screens are configured with
// them and put them in force as they are created; while no live screens
// have, no rule holds.
#include "platform/core/Object.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Component;

struct LevelRules {
    bool modeBoxer = false;       // boxer-mode level
    bool EndlessMode = false;     // the endless mode's scene
    bool TwoPlayerLevel = false;  // a two-player level
};

class LevelInPlay {
public:
    // The rules in force, or none.
    static const LevelRules* rules() { return holder_ ? rules_ : nullptr; }
    static bool boxer() { return rules() && rules()->modeBoxer; }
    static bool endless() { return rules() && rules()->EndlessMode; }
    static bool twoPlayer() { return rules() && rules()->TwoPlayerLevel; }
    // `holder` (the level's screens) puts `rules` in force for as long as it lives.
    static void putInForce(const Object& holder, const LevelRules& rules) {
        holder_ = &holder;
        rules_ = &rules;
    }

    // The boss level's frozen start: from the level's creation to the end of
    // its countdown (the boss title runs instead of "3", "2", "1").
    static inline bool ischeckBosslevel = false;
    FLAIL_RESET_ON_NEW_MATCH(ischeckBosslevel);
    // The level's HUD, where the fighters' health bars are while it is hidden.
    static inline Ref<Component> hud;
    FLAIL_RESET_ON_NEW_MATCH(hud);

private:
    static inline Ref<const Object> holder_;
    static inline const LevelRules* rules_ = nullptr;
    FLAIL_RESET_ON_NEW_MATCH(holder_, rules_);
};

}  // namespace flail
