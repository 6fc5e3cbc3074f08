#include "match/LevelFlagSprite.h"

#include "match/LevelFlagPicker.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void LevelFlagSprite::Start() {
    SpriteRenderer* renderer = flags ? flags->GetComponent<SpriteRenderer>() : nullptr;
    size_t pick = static_cast<size_t>(LevelFlagPicker::ran);
    // A pick this list does not have leaves the sprite as it is.
    if (!renderer || pick >= flagsSprites.size()) return;
    renderer->sprite = flagsSprites[pick];
}

}  // namespace flail

using flail::LevelFlagSprite;
FLAIL_COMPONENT(LevelFlagSprite) {
    type.field("flagsSprites", &LevelFlagSprite::flagsSprites);
    type.field("flags", &LevelFlagSprite::flags);
}
