#pragma once
// The in-level booster bar: spends the health, strength and kill-all boosters
// the player carries between levels. Stock counts live in the store and are
// re-read at every use, so a purchase elsewhere is never overwritten.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class BoosterScript;

class BoosterManager : public Component {
public:
    static constexpr int kHealth = 0, kStrength = 1, kKill = 2;

    static inline Ref<BoosterManager> instance;
    FLAIL_RESET_ON_NEW_MATCH(instance);
    // A booster was used in this level (the "Don't use any booster" mission reads it).
    static inline bool UsedSkill = false;
    FLAIL_RESET_ON_NEW_MATCH(UsedSkill);

    Ref<BoosterScript> boosterHealth, boosterStrength, boosterKill;
    std::array<int32_t, 3> values{};
    Ref<GameObject> boosterscreen;  // offer screen for a booster out of stock; may be absent
    Ref<GameObject> BattlePart;     // shown while the kill-all booster works; may be absent
    int32_t inde = -1;              // the last booster pressed

    void Awake() override;
    void Start() override;

    // Uses booster `index` (0 health, 1 strength, 2 kill-all).
    void ActiveBooster(int32_t index);
    // The health booster's effect without spending stock.
    void HealthUp();
    Task delayBOOSTER_KILL();
    void PauseGame();
    // Closes the offer screen (or another dialog over the fight) and plays on.
    void CloseDialogue(GameObject* dialog);
    // Bound to the offer screen's close button (scene calls take no object).
    void closeOffer() { CloseDialogue(boosterscreen); }
    // The counts on every button and the pause panel's empty marks, from the store.
    void refreshFromStore();

    // The stock of every booster, as stored.
    static std::array<int32_t, 3> storedStock();
    // The store key of booster `index` (0..2).
    static const char* stockKey(int index);

private:
    bool refused() const;
    void spend(int32_t index);
    void resumeIfStopped();
    void refreshLabels();
    void openOffer();

    bool killing_ = false;  // a kill-all is on its way
};

}  // namespace flail
