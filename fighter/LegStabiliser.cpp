/*
 * Keeps a fighter's legs from closing on each other. SetOnStart needs the upper legs and end
 * points in place and leaves two markers that remember where the other leg lay. Update then
 * watches the distance between the end points and pushes the upper and lower legs apart along
 * those remembered directions.
 */
#include "fighter/LegStabiliser.h"

#include "fighter/BodyPart.h"
#include "fighter/BodyPartNames.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void LegStabiliser::Awake() {
    std::string error;
    pref = Template::load("PosFixLeg", &error);
    if (!pref) Log::Error(error);
}

void LegStabiliser::SetOnStart() {
    auto marker = [&](const char* markerName, Transform& at, Transform& owner) -> Transform* {
        GameObject* m = Instantiate(pref);
        if (!m) return nullptr;
        m->name = markerName;
        m->transform().setPosition(at.position());
        m->transform().SetParent(&owner, true);
        return &m->transform();
    };
    transMainDirec = marker("PosFixLeg", *pointDual, *pointMain);
    transDualDirec = marker("PosFixLegDual", *pointMain, *pointDual);
    auto lowerLeg = [](BodyPart& upper, const char* siblingName) -> BodyPart* {
        Transform* t = upper.transform().parent()->Find(siblingName);
        return t ? t->gameObject().GetComponent<BodyPart>() : nullptr;
    };
    swapMain_2 = lowerLeg(*swapMain, PartNames::kLowerLegLeft);
    swapDual_2 = lowerLeg(*swapDual, PartNames::kLowerLegRight);
}

void LegStabiliser::Update() {
    // `checking` has to wait for SetOnStart: the markers and the lower legs are used below without
    // a test.
    if (!checking || !swapMain || !swapMain->enabled()) return;
    distance = Vector3::Distance(pointMain->position(), pointDual->position());
    if (distance < minRange && !ignore) {
        // The markers turn with the end points they hang on, so m still points to the other leg's
        // side after the body has turned. With pointMain at (0, 0) and its marker at (0.5, 0), m
        // is (0.5, 0) and the left leg is pushed along (-0.5, 0).
        Vector2 m = Vector2(transMainDirec->position()) - Vector2(pointMain->position());
        Vector2 d = Vector2(transDualDirec->position()) - Vector2(pointDual->position());
        swapMain->add_force_fixStay(-m, 1);
        swapMain_2->add_force_fixStay(-m, 0.6f);
        swapDual->add_force_fixStay(-d, 1);
        swapDual_2->add_force_fixStay(-d, 0.6f);
        ignore = true;
        StartCoroutine(delayIgnore());
    }
}

Task LegStabiliser::delayIgnore() {
    co_await WaitForSecondsRealtime(0.5f);
    ignore = false;
}

}  // namespace flail

using flail::LegStabiliser;
FLAIL_COMPONENT(LegStabiliser) { type.field("minRange", &LegStabiliser::minRange); }
