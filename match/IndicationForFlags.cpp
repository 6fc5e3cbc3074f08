#include "match/IndicationForFlags.h"

#include "match/ChnageFlags.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void IndicationForFlags::Start() {
    SpriteRenderer* renderer = flags ? flags->GetComponent<SpriteRenderer>() : nullptr;
    size_t pick = static_cast<size_t>(ChnageFlags::ran);
    // A pick this list does not have leaves the sprite as it is.
    if (!renderer || pick >= flagsSprites.size()) return;
    renderer->sprite = flagsSprites[pick];
}

}  // namespace flail

using flail::IndicationForFlags;
FLAIL_COMPONENT(IndicationForFlags) {
    type.field("flagsSprites", &IndicationForFlags::flagsSprites);
    type.field("flags", &IndicationForFlags::flags);
}
