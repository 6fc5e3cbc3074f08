#pragma once
// The leg stabiliser: pushes the two legs apart whenever their end points
// come closer than `minRange`, at most once per half real second.
#include "platform/scene/Component.h"
#include "platform/data/Template.h"

namespace flail {

class SwapColorOnHit;

class FixLegContact : public Component {
public:
    Ref<SwapColorOnHit> swapMain;    // left upper leg (carries this component)
    Ref<SwapColorOnHit> swapMain_2;  // left lower leg
    Ref<SwapColorOnHit> swapDual;    // right upper leg
    Ref<SwapColorOnHit> swapDual_2;  // right lower leg
    Ref<Transform> pointMain;        // "PointForce" of the left leg
    Ref<Transform> pointDual;        // "PointForce" of the right leg
    float minRange = 0.9f;
    float distance = 0;
    bool checking = false;
    Ref<Transform> transMainDirec;   // "PosFixLeg": where pointDual was, in the left leg's frame
    Ref<Transform> transDualDirec;   // "PosFixLegDual": where pointMain was, in the right leg's frame
    Template pref;
    bool ignore = false;

    void Awake() override;
    void Update() override;
    // Creates the two markers and finds the lower legs; the body set-up calls it.
    void SetOnStart();

private:
    Task delayIgnore();
};

}  // namespace flail
