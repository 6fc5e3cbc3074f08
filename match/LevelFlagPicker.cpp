/*
 * Draws the level's flag on creation, shows it on the image and leaves its index in the static ran
 * for others to read in Start.
 */
#include "match/LevelFlagPicker.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void LevelFlagPicker::Awake() {
    // A short list draws among what it has rather than past its end.
    int count = std::min(kFlags, static_cast<int>(flagsSprites.size()));
    if (count < kFlags)
        Log::Warning("LevelFlagPicker on \"" + gameObject().name + "\": " + std::to_string(flagsSprites.size()) +
                     " flag pictures, " + std::to_string(kFlags) + " expected");
    if (count == 0) return;
    // Each pass overwrites the one before, so only the last draw stands. An empty list has
    // returned above, leaving ran unchanged.
    for (size_t i = 0; i < flagsSprites.size(); ++i) {
        ran = Random::Range(0, count);
        if (flags) flags->sprite = flagsSprites[size_t(ran)];
    }
}

}  // namespace flail

using flail::LevelFlagPicker;
FLAIL_COMPONENT(LevelFlagPicker) {
    type.field("flagsSprites", &LevelFlagPicker::flagsSprites);
    type.field("flags", &LevelFlagPicker::flags);
}
