/*
 * Eases a list's vertical position towards a target each frame, in real time. Near
 * distance.front() that target is the resting place, and only while not dragging; farther out the
 * limits pull it back even during a drag. Between those zones the list stays where it was left.
 */
#include "frontend/SpringBackList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

void SpringBackList::Start() {
    // Update uses both without checking, so it must not run when either is missing.
    if (!rectContainer || distance.empty()) {
        Log::Error("SpringBackList on \"" + name() + "\": needs a container and a resting place in distance");
        setEnabled(false);
    }
}

void SpringBackList::Update() {
    float y = rectContainer->anchoredPosition.y;
    float rest = distance.front();
    if (std::fabs(y - rest) <= 240) {
        if (!dragging) LerpToButton(rest);
    } else if (y < minY) {
        // Aims one unit inside, so the easing crosses the limit instead of only approaching it.
        LerpToButton(minY + 1);
    } else if (y > maxY) {
        LerpToButton(maxY - 1);
    }
}

void SpringBackList::LerpToButton(float target) {
    if (!rectContainer) return;
    float t = std::min(Time::unscaledDeltaTime() * 20.f, 1.f);
    float& y = rectContainer->anchoredPosition.y;
    y += (target - y) * t;
}

}  // namespace flail

using flail::SpringBackList;
FLAIL_COMPONENT(SpringBackList) {
    type.field("rectContainer", &SpringBackList::rectContainer);
    type.field("maxY", &SpringBackList::maxY);
    type.field("minY", &SpringBackList::minY);
    type.field("distance", &SpringBackList::distance).atLeast(1);
    type.operation("StartDrag", &SpringBackList::StartDrag);
    type.operation("UnDrag", &SpringBackList::UnDrag);
    type.operation("LerpToButton", &SpringBackList::LerpToButton);
}
