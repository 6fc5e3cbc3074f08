#pragma once
// A fighter's configuration, on its root; every body part reads it.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace flail {

class FighterSetup : public Component {
public:
    Color colorNormal = Color::white();
    Color colorHit = Color::red();  // colour of a hit; also the damage tint
    Color colorHitA = Color::white();  // second colour of the hit flash
    std::string nameLayer_body;       // side name: "Player" for the player's side
    float timedelay = 0.05f;          // hit-flash timing, real seconds
    std::string fix_nameOfLayer;      // physics layer of every body part ("Player1" for the player)
    bool autoAttack = false;          // attack parts strike on their own near an opposing zone
    float ratioAttack = 100;          // chance in percent of such a strike
};

}  // namespace flail
