#pragma once
// Review-scene helper: fires every hit effect kind in turn at configured
// spots, so the effects can be judged on screen (EffectsLab scene).
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class EffectsShowcase : public Component {
public:
    std::vector<Vector3> spots;        // configured: where the hits land, in turn
    std::vector<std::string> titles;   // configured: hit texts, in turn
    float interval = 0.25f;            // scaled seconds between hits
    int deathEvery = 3;                // every n-th hit is also a death

    void Start() override;

private:
    Task fireInTurn();
    void hitAt(Vector3 at, const std::string& text);
    void deathAt(Vector3 at);
};

}  // namespace flail
