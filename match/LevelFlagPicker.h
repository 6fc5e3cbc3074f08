#pragma once
// Picks the level's flag at random and shows it on a screen image; the
// scene's own flag marker (LevelFlagSprite) shows the same pick.
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIGraphics.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class LevelFlagPicker : public Component {
public:
    static constexpr int kFlags = 10;  // picks are drawn among the first ten pictures
    static inline int32_t ran = 0;     // the flag picked last
    FLAIL_RESET_ON_NEW_MATCH(ran);

    std::vector<Sprite> flagsSprites;
    Ref<Image> flags;

    void Awake() override;
};

}  // namespace flail
