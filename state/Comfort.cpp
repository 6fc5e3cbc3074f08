/*
 * Reads the comfort options from the settings store on each call, except for the text size, which
 * applyToGame copies into Text::enlargement and which therefore needs another call after a change.
 */
#include "state/Comfort.h"

#include "platform/data/SettingsStore.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"

namespace flail {

bool Comfort::screenFlashes() { return PlayerPrefs::GetInt(Keys::SCREEN_FLASHES, 1) != 0; }
bool Comfort::slowMotionZoom() { return PlayerPrefs::GetInt(Keys::SLOW_MOTION_ZOOM, 1) != 0; }
bool Comfort::largeText() { return PlayerPrefs::GetInt(Keys::LARGE_TEXT, 0) == 1; }

int Comfort::joystickSize() {
    int size = PlayerPrefs::GetInt(Keys::JOY_SIZE, 1);
    return size >= 0 && size <= 2 ? size : 1;
}

void Comfort::applyToGame() { Text::enlargement = largeText() ? kLargeTextScale : 1.f; }

float Comfort::joystickScale() {
    constexpr float kScales[] = {0.8f, 1.f, 1.25f};
    // joystickSize yields only 0, 1 or 2, which keeps the index inside the table: a stored 7
    // becomes 1 and gives 1.0.
    return kScales[joystickSize()];
}

}  // namespace flail
