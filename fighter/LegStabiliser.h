#pragma once
// The leg stabiliser: pushes the two legs apart whenever their end points
// come closer than `minRange`, at most once per half real second.
#include "fighter/BodyPartNames.h"
#include "platform/data/Template.h"
#include "platform/scene/Component.h"

namespace flail {

class BodyPart;

class LegStabiliser : public Component {
public:
    Ref<BodyPart> swapMain;    // left upper leg (carries this component)
    Ref<BodyPart> swapMain_2;  // left lower leg
    Ref<BodyPart> swapDual;    // right upper leg
    Ref<BodyPart> swapDual_2;  // right lower leg
    Ref<Transform> pointMain;        // PartNames::kPointForce of the left leg
    Ref<Transform> pointDual;        // PartNames::kPointForce of the right leg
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
