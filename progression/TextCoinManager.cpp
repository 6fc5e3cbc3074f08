/*
 * Builds the pool of title copies under its own transform in Start and lends it to
 * showStackedTitle for each text; before Start the pool is empty.
 */
#include "progression/TextCoinManager.h"

#include "fighter/EffectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void TextCoinManager::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void TextCoinManager::playEffect(Vector3 pos, const std::string& text) { showStackedTitle(Gos, pos, text); }

}  // namespace flail

using flail::TextCoinManager;
FLAIL_COMPONENT(TextCoinManager) {
    type.field("pref", &TextCoinManager::pref);
    type.field("maxNum", &TextCoinManager::maxNum);
}
