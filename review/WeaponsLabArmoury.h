#pragma once
// Review-scene helper (WeaponsLab): puts a weapon in every listed hand at the
// start, and every `roundSeconds` drops them all and hands them round by
// `shift` places, so that each kind is held by both sides in turn.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class PickUpWeapon;
class MeleeWeapon;

class WeaponsLabArmoury : public Component {
public:
    std::vector<Ref<PickUpWeapon>> holders;       // configured: weapon-holding parts
    std::vector<Ref<MeleeWeapon>> weapons;  // configured: as many weapons
    float roundSeconds = 15;                      // configured: scaled seconds per round
    int shift = 2;                                // configured: places a weapon moves each round
    int round = 0;

    void Start() override;

private:
    Task handRound();
    void arm();
};

}  // namespace flail
