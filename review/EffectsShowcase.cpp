/*
 * Plays the hit and death effects in an endless loop over a list of spots. Start launches the
 * coroutine fireInTurn, which fires one hit per round, adds a death at set rounds and then waits
 * for the interval. An effect whose manager is absent is skipped.
 */
#include "review/EffectsShowcase.h"

#include "fighter/HitEffectManagers.h"
#include "fighter/HitTitlePool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void EffectsShowcase::Start() {
    // An empty list must not reach the loop, which takes the round modulo its size.
    if (!spots.empty()) StartCoroutine(fireInTurn());
}

Task EffectsShowcase::fireInTurn() {
    co_await NextFrame{};  // the managers publish themselves on their first update
    for (size_t round = 0;; ++round) {
        Vector3 at = spots[round % spots.size()];
        // Spots and titles wrap separately: with 2 spots and 3 titles, round 3 uses spot 1 and
        // title 0.
        hitAt(at, titles.empty() ? std::string() : titles[round % titles.size()]);
        // With deathEvery at 3, deaths fall on rounds 2, 5 and 8; zero or less turns them off and
        // keeps the modulo from dividing by zero.
        if (deathEvery > 0 && round % size_t(deathEvery) == size_t(deathEvery - 1)) deathAt(at);
        co_await WaitForSeconds(interval);
    }
}

// What a damaging hit shows (the contact resolution calls the same managers).
void EffectsShowcase::hitAt(Vector3 at, const std::string& text) {
    if (HitBurstManager::Instance) HitBurstManager::Instance->play(at);
    if (HitCircleManager::Instance) HitCircleManager::Instance->playHit(at);
    if (HitSmokeManager::Instance) HitSmokeManager::Instance->playEffect(at);
    if (HitTitlePool::Instance && !text.empty()) HitTitlePool::Instance->playEffect(at, text);
}

void EffectsShowcase::deathAt(Vector3 at) {
    if (DeathRingManager::Instance) DeathRingManager::Instance->play(at);
    if (DeathBurstManager::Instance) DeathBurstManager::Instance->play(at);
}

}  // namespace flail

using flail::EffectsShowcase;
FLAIL_COMPONENT(EffectsShowcase) {
    type.field("spots", &EffectsShowcase::spots);
    type.field("titles", &EffectsShowcase::titles);
    type.field("interval", &EffectsShowcase::interval);
    type.field("deathEvery", &EffectsShowcase::deathEvery);
}
