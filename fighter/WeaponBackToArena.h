#pragma once
// Brings a weapon that got out of the arena (through a wall, off the floor)
// back onto the floor. A held one is dropped first.
#include <vector>

#include "platform/core/Rect.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class MeleeWeapon;

class WeaponBackToArena : public Component {
public:
    Vector2 arenaMin{-51.5f, -28.5f};  // configured: the arena, to the middle of its walls
    Vector2 arenaMax{51.5f, 28.5f};
    Vector2 backAt{0, -24};      // configured: where a weapon comes back, above the floor
    std::vector<Ref<MeleeWeapon>> weapons;

    static inline int checkedOut = 0;  // weapons brought back in this level
    FLAIL_RESET_ON_NEW_MATCH(checkedOut);

    void Start() override;
    void Update() override;

    bool inArena(Vector2 p) const { return Rect::MinMax(arenaMin, arenaMax).Contains(p); }
    // Weapons of the level now outside the arena.
    int outside() const;

private:
    void bringBack(MeleeWeapon& weapon);
};

}  // namespace flail
