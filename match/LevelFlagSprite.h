#pragma once
// Gives a scene sprite the flag that LevelFlagPicker picked for this level.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace flail {

class LevelFlagSprite : public Component {
public:
    std::vector<Sprite> flagsSprites;
    Ref<GameObject> flags;  // carries the sprite renderer

    // On first update, once every LevelFlagPicker has made its pick on creation.
    void Start() override;
};

}  // namespace flail
