#pragma once
// Points of damage dealt in this run, by the striker's attack kind (the hit
// text's second word), and by the struck fighter the points it took from a
// weapon or hazard it held itself, for the run report.
#include <map>
#include <string>

#include "state/ResetOnNewMatch.h"

namespace flail {

struct DamageTally {
    static inline std::map<std::string, int> byKind;
    // Every fighter that was hurt, by name: what its own held weapons dealt it (0 when all is well).
    static inline std::map<std::string, int> ownWeaponByFighter;
    FLAIL_RESET_ON_NEW_MATCH(byKind, ownWeaponByFighter);

    static void add(const std::string& kind, int points) {
        if (points > 0) byKind[kind] += points;
    }
    static void addToFighter(const std::string& fighter, int points, bool ownWeapon) {
        if (points > 0) ownWeaponByFighter[fighter] += ownWeapon ? points : 0;
    }
};

}  // namespace flail
