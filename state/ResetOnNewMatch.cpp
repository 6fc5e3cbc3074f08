#include "state/ResetOnNewMatch.h"

#include <vector>

namespace flail {
namespace {
// Filled from static initialisers in any order, so made on first use.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void MatchReset::addReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void MatchReset::resetAll() {
    for (const auto& reset : resets()) reset();
}

}  // namespace flail
