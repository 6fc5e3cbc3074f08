/*
 * Keeps a row of buttons snapped to a centre mark. Each frame Update measures every button's
 * distance from the mark in screen space, picks the nearest and, unless a drag is on, eases the
 * panel toward that button's place. Start sizes the distance list and measures the step once, so
 * the number of buttons and their spacing must not change afterwards.
 */
#include "frontend/ScrollRectSnap_CS.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"

namespace flail {
namespace {
RectTransform* rectOf(const Ref<Button>& button) { return button ? button->GetComponent<RectTransform>() : nullptr; }
}  // namespace

void ScrollRectSnap_CS::Start() {
    bool complete = panel && center && bttn.size() >= 2 &&
                    std::all_of(bttn.begin(), bttn.end(), [](const Ref<Button>& b) { return rectOf(b) != nullptr; });
    // The step between buttons needs two of them; a missing one would be read every frame.
    if (!complete) {
        Log::Error("ScrollRectSnap_CS on \"" + name() + "\": needs a panel, a centre and at least two buttons");
        setEnabled(false);
        return;
    }
    distance.assign(bttn.size(), 0.f);
    // Taken from the first two buttons alone and cut to a whole number, so the row must be evenly
    // spaced: x of 0 and 300 gives a step of 300.
    bttnDistance = int(std::fabs(rectOf(bttn[1])->anchoredPosition.x - rectOf(bttn[0])->anchoredPosition.x));
}

void ScrollRectSnap_CS::Update() {
    float centreX = center->screenPosition().x;
    for (size_t i = 0; i < bttn.size(); ++i) {
        RectTransform* rect = rectOf(bttn[i]);
        // A button that has gone since Start counts as very far away, so a remaining one is picked
        // instead.
        distance[i] = rect ? std::fabs(centreX - rect->screenPosition().x) : 1e9f;
    }
    float nearest = *std::min_element(distance.begin(), distance.end());
    // nearest was copied out of this same list, so the exact float comparison finds it; on a tie
    // the highest index wins.
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == nearest) minButtonNum = int(i);
    // Button 2 with a step of 300 gives a target of -600: the panel moves left as the index grows.
    if (!dragging) LerpToBttn(-float(minButtonNum * bttnDistance));
}

void ScrollRectSnap_CS::LerpToBttn(float target) {
    if (!panel) return;
    // Real time and at most the whole way: a long frame lands on the button, never past it.
    float t = std::min(Time::unscaledDeltaTime() * 10.f, 1.f);
    Vector2& at = panel->anchoredPosition;
    at.x += (target - at.x) * t;
}

}  // namespace flail

using flail::ScrollRectSnap_CS;
FLAIL_COMPONENT(ScrollRectSnap_CS) {
    type.field("panel", &ScrollRectSnap_CS::panel);
    type.field("bttn", &ScrollRectSnap_CS::bttn).atLeast(2);
    type.field("center", &ScrollRectSnap_CS::center);
    type.operation("StartDrag", &ScrollRectSnap_CS::StartDrag);
    type.operation("EndDrag", &ScrollRectSnap_CS::EndDrag);
    type.operation("LerpToBttn", &ScrollRectSnap_CS::LerpToBttn);
}
