/*
 * Each frame finds the button nearest the centre mark and, unless a drag is on, eases the panel
 * toward the offset that centres that button. Start checks the references and measures the button
 * spacing that Update relies on, and disables the component if anything is missing.
 */
#include "frontend/CentreSnapList.h"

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

void CentreSnapList::Start() {
    bool complete = panel && center && buttons.size() >= 2 &&
                    std::all_of(buttons.begin(), buttons.end(), [](const Ref<Button>& b) { return rectOf(b) != nullptr; });
    // The step between buttons needs two of them; a missing one would be read every frame.
    if (!complete) {
        Log::Error("CentreSnapList on \"" + name() + "\": needs a panel, a centre and at least two buttons");
        setEnabled(false);
        return;
    }
    // Sized once: Update writes one entry per button by index, so the button list must not grow
    // after this.
    distance.assign(buttons.size(), 0.f);
    buttonDistance = int(std::fabs(rectOf(buttons[1])->anchoredPosition.x - rectOf(buttons[0])->anchoredPosition.x));
}

void CentreSnapList::Update() {
    float centreX = center->screenPosition().x;
    for (size_t i = 0; i < buttons.size(); ++i) {
        RectTransform* rect = rectOf(buttons[i]);
        // A button lost later gets a distance too large to be the nearest.
        distance[i] = rect ? std::fabs(centreX - rect->screenPosition().x) : 1e9f;
    }
    float nearest = *std::min_element(distance.begin(), distance.end());
    // Exact comparison works because nearest is a copy of one of these entries; on a tie the later
    // button wins.
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == nearest) minButtonNum = int(i);
    // Button 0 is centred with the panel at x 0, so with a spacing of 300 button 2 needs the panel
    // at -600.
    if (!dragging) LerpToButton(-float(minButtonNum * buttonDistance));
}

void CentreSnapList::LerpToButton(float target) {
    // Also a registered operation, so it can be called without Update or the check in Start.
    if (!panel) return;
    // Real time and at most the whole way: a long frame lands on the button, never past it.
    float t = std::min(Time::unscaledDeltaTime() * 10.f, 1.f);
    Vector2& at = panel->anchoredPosition;
    // A frame of 0.02 s gives t 0.2: from 0 toward -600 the panel moves to -120, then by a fifth
    // of what remains.
    at.x += (target - at.x) * t;
}

}  // namespace flail

using flail::CentreSnapList;
FLAIL_COMPONENT(CentreSnapList) {
    type.field("panel", &CentreSnapList::panel);
    type.field("buttons", &CentreSnapList::buttons).atLeast(2);
    type.field("center", &CentreSnapList::center);
    type.operation("StartDrag", &CentreSnapList::StartDrag);
    type.operation("EndDrag", &CentreSnapList::EndDrag);
    type.operation("LerpToButton", &CentreSnapList::LerpToButton);
}
