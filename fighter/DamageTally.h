#pragma once
// Points of damage dealt in this run, by the striker's attack kind (the hit
// text's second word), for the run report.
#include <map>
#include <string>

#include "state/ResetOnNewMatch.h"

namespace flail {

struct DamageTally {
    static inline std::map<std::string, int> byKind;
    FLAIL_RESET_ON_NEW_MATCH(byKind);

    static void add(const std::string& kind, int points) {
        if (points > 0) byKind[kind] += points;
    }
};

}  // namespace flail
