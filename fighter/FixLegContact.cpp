/*
 * Keeps a marker on each leg that remembers where the other leg's end point was, and uses it as
 * the push direction when the end points get too close. SetOnStart must run after the points and
 * upper legs are assigned and before checking is turned on, since Update uses the markers and
 * lower legs unchecked.
 */
#include "fighter/FixLegContact.h"

#include "core/WaitForRealSeconds.h"
#include "fighter/SwapColorOnHit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void FixLegContact::Awake() {
    std::string error;
    pref = Template::load("PosFixLeg", &error);
    if (!pref) Log::Error(error);
}

void FixLegContact::SetOnStart() {
    auto marker = [&](const char* markerName, Transform& at, Transform& owner) -> Transform* {
        GameObject* m = Instantiate(pref);
        if (!m) return nullptr;
        m->name = markerName;
        // Placed in world space before being attached; the true argument keeps that position, and
        // from then on the marker moves and turns with its owner.
        m->transform().setPosition(at.position());
        m->transform().SetParent(&owner, true);
        return &m->transform();
    };
    transMainDirec = marker("PosFixLeg", *pointDual, *pointMain);
    transDualDirec = marker("PosFixLegDual", *pointMain, *pointDual);
    auto lowerLeg = [](SwapColorOnHit& upper, const char* siblingName) -> SwapColorOnHit* {
        // The lower leg is looked up by name under the upper leg's parent, and stays empty if the
        // child or its component is absent.
        Transform* t = upper.transform().parent()->Find(siblingName);
        return t ? t->gameObject().GetComponent<SwapColorOnHit>() : nullptr;
    };
    swapMain_2 = lowerLeg(*swapMain, "3Quad_Leg_Left (1)");
    swapDual_2 = lowerLeg(*swapDual, "3Quad_Leg_Right (1)");
}

void FixLegContact::Update() {
    if (!checking || !swapMain || !swapMain->enabled()) return;
    distance = Vector3::Distance(pointMain->position(), pointDual->position());
    if (distance < minRange && !ignore) {
        // Points from this leg's end toward the remembered place of the other, so its negative
        // leads away: end (0, 0) and marker (1, 0) give a push along (-1, 0). The direction turns
        // with the leg and stays usable even when the two end points coincide.
        Vector2 m = Vector2(transMainDirec->position()) - Vector2(pointMain->position());
        Vector2 d = Vector2(transDualDirec->position()) - Vector2(pointDual->position());
        swapMain->add_froce_fixStay(-m, 1);
        // The lower leg gets the same direction with 0.6 in place of 1.
        swapMain_2->add_froce_fixStay(-m, 0.6f);
        swapDual->add_froce_fixStay(-d, 1);
        swapDual_2->add_froce_fixStay(-d, 0.6f);
        // Set in the same frame as the push; otherwise legs still close would be pushed again on
        // the next update.
        ignore = true;
        StartCoroutine(delayIgnore());
    }
}

Task FixLegContact::delayIgnore() {
    co_await WaitForRealSeconds(0.5f);
    ignore = false;
}

}  // namespace flail

using flail::FixLegContact;
FLAIL_COMPONENT(FixLegContact) { type.field("minRange", &FixLegContact::minRange); }
