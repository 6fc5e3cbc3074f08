#pragma once
// The part of the screen the fight is seen in: the screen less what covers it,
// the HUD's top bar and booster column and the ad banners on screen. The HUD
// lists its pieces that cover the fight (`covers`); each counts while it
// shows, where the layout puts it now, so the safe area follows the layout,
// the screen's shape and a banner coming and going. A piece that pulses
// counts at the most it has covered since it was shown, so the safe area
// holds still while it pulses. The follow camera frames the fighters inside
// it and the run report checks them against it.
#include <optional>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class RectTransform;

class SafeArea : public Component {
public:
    // The level's safe area: the HUD's.
    static inline Ref<SafeArea> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    std::vector<Ref<RectTransform>> covers;  // configured: HUD pieces over the fight

    void Awake() override;

    // What covers the fight now, in screen units: the shown covers of the
    // level's HUD (none without one) and the banners on screen, as laid out
    // when first asked this frame (or since a piece was shown or hidden).
    static const std::vector<Rect>& coveredNow();
    // The safe area now, in screen units (the whole screen when nothing covers it).
    static Rect now();

private:
    // What each shown cover has covered since it was shown, on this screen.
    std::vector<std::optional<Rect>> held_;
    Vector2 heldOn_;
    void holdCovers(std::vector<Rect>& out);
};

// The largest upright rectangle of `screen` that no cover overlaps.
Rect clearOf(Rect screen, const std::vector<Rect>& covers);

}  // namespace flail
