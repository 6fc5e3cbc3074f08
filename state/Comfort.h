#pragma once
// The comfort options as the game reads them, straight from the store so a
// change applies at once: screen flashes, slow motion and zoom, large text
// and the joystick's size. Saves older than these options read as the
// defaults: flashes and slow motion on, normal text, a medium joystick.
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

struct Comfort {
    // The hit flash, the old-TV overlay and fast colour swaps.
    static bool screenFlashes();
    // The hit zoom and the slow-motion camera effects (not the time scale).
    static bool slowMotionZoom();
    static bool largeText();
    // 0 small, 1 medium, 2 large; a stored value out of range reads as medium.
    static int joystickSize();
    // The size of the on-screen joystick against the medium one.
    static float joystickScale();
    // How much larger interface text is drawn with large text on.
    static constexpr float kLargeTextScale = 1.3f;
    // What reaches the whole game at once: the size of interface text.
    static void applyToGame();

    // Flashes shown since the process started, for the run report.
    static inline int hitFlashes = 0;
    static inline int overlayFlashes = 0;
    // The text size goes back with them: the game sets it.
    FLAIL_RESET_ON_NEW_MATCH(hitFlashes, overlayFlashes, Text::enlargement);
};

}  // namespace flail
