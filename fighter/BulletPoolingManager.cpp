/*
 * Builds the bullets once in Start, then serves each shot by activating an idle one and launching
 * it. Bullets return by deactivating themselves, so no release call exists. The stats are static
 * and start afresh with each manager that starts.
 */
#include "fighter/BulletPoolingManager.h"

#include <algorithm>

#include "fighter/BulletPistol.h"
#include "fighter/EffectPool.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void BulletPoolingManager::Start() {
    if (ad && PlayerPrefs::GetInt(Keys::SOUND) != 1) ad->setMute(true);
    Instance = this;
    stats = {};
    go = makePoolCopies(prefBullet, numberBullet, transform());
    bulletPistol.clear();
    // A failed copy or one without BulletPistol still gets an empty entry, because both lists are
    // read with the same index.
    for (auto& bullet : go) bulletPistol.emplace_back(bullet ? bullet->GetComponent<BulletPistol>() : nullptr);
}

void BulletPoolingManager::_ChooseBullet(Vector3 pos, Vector3 direction) {
    int i = firstIdle(go);
    // An idle copy that lacks BulletPistol also counts as skipped.
    if (i < 0 || !bulletPistol[size_t(i)]) {
        ++stats.skipped;
        return;
    }
    go[size_t(i)]->SetActive(true);
    bulletPistol[size_t(i)]->SetOnStart(pos, direction);
    ++stats.fired;
    // Measured after activation so that the new bullet is included: with three in flight, the
    // fourth shot raises the peak to 4.
    stats.peakInFlight = std::max(stats.peakInFlight, inFlight());
}

int BulletPoolingManager::inFlight() const {
    // Counts by activeInHierarchy, so bullets under a deactivated manager are left out, while
    // firstIdle goes by each bullet's own flag.
    return int(std::count_if(go.begin(), go.end(), [](const Ref<GameObject>& b) { return b && b->activeInHierarchy(); }));
}

void BulletPoolingManager::playSound() {
    if (ad) ad->PlayOneShot(ad->clip);
}

}  // namespace flail

using flail::BulletPoolingManager;
FLAIL_COMPONENT(BulletPoolingManager) {
    type.field("prefBullet", &BulletPoolingManager::prefBullet);
    type.field("numberBullet", &BulletPoolingManager::numberBullet);
    type.field("ad", &BulletPoolingManager::ad);
    type.field("arenaMin", &BulletPoolingManager::arenaMin);
    type.field("arenaMax", &BulletPoolingManager::arenaMax);
    type.operation("playSound", &BulletPoolingManager::playSound);
}
