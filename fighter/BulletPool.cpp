/*
 * Bullets are created once, in Start, and reused: _ChooseBullet wakes an idle one, which
 * deactivates itself when its flight is over. The lists go and bullets share one index, so they
 * must keep the same order and length.
 */
#include "fighter/BulletPool.h"

#include <algorithm>

#include "fighter/Bullet.h"
#include "fighter/EffectPool.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void BulletPool::Start() {
    if (ad && PlayerPrefs::GetInt(Keys::SOUND) != 1) ad->setMute(true);
    Instance = this;
    stats = {};
    go = makePoolCopies(prefBullet, numberBullet, transform());
    bullets.clear();
    for (auto& bullet : go) bullets.emplace_back(bullet ? bullet->GetComponent<Bullet>() : nullptr);
}

void BulletPool::_ChooseBullet(Vector3 pos, Vector3 direction) {
    int i = firstIdle(go);
    // The index is tested first because firstIdle gives -1 when no copy is idle, which must not
    // reach bullets.
    if (i < 0 || !bullets[size_t(i)]) {
        ++stats.skipped;
        return;
    }
    go[size_t(i)]->SetActive(true);
    bullets[size_t(i)]->SetOnStart(pos, direction);
    ++stats.fired;
    // Counted after activation, so the new bullet is included: with three already flying, the peak
    // becomes at least 4.
    stats.peakInFlight = std::max(stats.peakInFlight, inFlight());
}

int BulletPool::inFlight() const {
    return int(std::count_if(go.begin(), go.end(), [](const Ref<GameObject>& b) { return b && b->activeInHierarchy(); }));
}

void BulletPool::playSound() {
    if (ad) ad->PlayOneShot(ad->clip);
}

}  // namespace flail

using flail::BulletPool;
FLAIL_COMPONENT(BulletPool) {
    type.field("prefBullet", &BulletPool::prefBullet);
    type.field("numberBullet", &BulletPool::numberBullet);
    type.field("ad", &BulletPool::ad);
    type.field("arenaMin", &BulletPool::arenaMin);
    type.field("arenaMax", &BulletPool::arenaMax);
    type.operation("playSound", &BulletPool::playSound);
}
