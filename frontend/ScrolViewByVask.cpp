/*
 * Eases a list's vertical position toward a target, a part of the way each frame. Start disables
 * the component when the container or resting place is missing, because Update reads both
 * unchecked. Update picks the target and LerpToBttn makes the step.
 */
#include "frontend/ScrolViewByVask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

void ScrolViewByVask::Start() {
    if (!rectContainer || distance.empty()) {
        Log::Error("ScrolViewByVask on \"" + name() + "\": needs a container and a resting place in distance");
        setEnabled(false);
    }
}

void ScrolViewByVask::Update() {
    float y = rectContainer->anchoredPosition.y;
    float rest = distance.front();
    // Tested before the limits, so within 240 units of the resting place they do not apply; beyond
    // that they pull even during a drag.
    if (std::fabs(y - rest) <= 240) {
        if (!dragging) LerpToBttn(rest);
    } else if (y < minY) {
        // The target lies one unit inside, so the easing really crosses the limit and ends instead
        // of creeping toward it.
        LerpToBttn(minY + 1);
    } else if (y > maxY) {
        LerpToBttn(maxY - 1);
    }
}

void ScrolViewByVask::LerpToBttn(float target) {
    if (!rectContainer) return;
    float t = std::min(Time::unscaledDeltaTime() * 20.f, 1.f);
    float& y = rectContainer->anchoredPosition.y;
    y += (target - y) * t;
}

}  // namespace flail

using flail::ScrolViewByVask;
FLAIL_COMPONENT(ScrolViewByVask) {
    type.field("rectContainer", &ScrolViewByVask::rectContainer);
    type.field("maxY", &ScrolViewByVask::maxY);
    type.field("minY", &ScrolViewByVask::minY);
    type.field("distance", &ScrolViewByVask::distance).atLeast(1);
    type.operation("StartDrag", &ScrolViewByVask::StartDrag);
    type.operation("UnDrag", &ScrolViewByVask::UnDrag);
    type.operation("LerpToBttn", &ScrolViewByVask::LerpToBttn);
}
