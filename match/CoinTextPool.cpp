/*
 * Start fills Gos with maxNum copies of pref and publishes the pool as Instance; playEffect passes
 * that same list to showTitle, so Start has to come first.
 */
#include "match/CoinTextPool.h"

#include "fighter/EffectPool.h"
#include "fighter/TitleLayout.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void CoinTextPool::Start() {
    Instance = this;
    Gos = makePoolCopies(pref, maxNum, transform());
}

void CoinTextPool::playEffect(Vector3 pos, const std::string& text) { showTitle(Gos, pos, text, nullptr); }

}  // namespace flail

using flail::CoinTextPool;
FLAIL_COMPONENT(CoinTextPool) {
    type.field("pref", &CoinTextPool::pref);
    type.field("maxNum", &CoinTextPool::maxNum);
}
