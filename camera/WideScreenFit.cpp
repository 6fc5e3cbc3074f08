/*
 * Switches the listed canvas scalers between their configured matching and full height matching.
 * Start remembers the configured values, and LateUpdate applies the choice again only when the
 * screen size differs from the last one handled.
 */
#include "camera/WideScreenFit.h"

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

long WideScreenFit::ratioHundredths(int width, int height) {
    float r = float(width) / float(height);
    // In whole hundredths, so 1.9 is not lost to 1.9f being a shade under 1.9.
    return std::lrint(double(r) * 100);
}

void WideScreenFit::Start() {
    configured_.clear();
    // A null entry still stores a 0, so configured_[i] stays paired with canvasObj1[i].
    for (const Ref<CanvasScaler>& scaler : canvasObj1) configured_.push_back(scaler ? scaler->matchWidthOrHeight : 0);
    apply();
}

void WideScreenFit::LateUpdate() {
    if (Screen::width() != appliedW_ || Screen::height() != appliedH_) apply();
}

void WideScreenFit::apply() {
    // Noted before the early return, so an empty screen waits for a size change.
    appliedW_ = Screen::width();
    appliedH_ = Screen::height();
    if (appliedW_ <= 0 || appliedH_ <= 0) return;  // no screen yet
    bool wide = isWide(appliedW_, appliedH_);
    for (size_t i = 0; i < canvasObj1.size(); ++i)
        if (CanvasScaler* scaler = canvasObj1[i]) scaler->matchWidthOrHeight = wide ? 1.f : configured_[i];
}

}  // namespace flail

using flail::WideScreenFit;
FLAIL_COMPONENT(WideScreenFit) { type.field("canvasObj1", &WideScreenFit::canvasObj1); }
