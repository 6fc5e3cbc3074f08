/*
 * Keeps the enemy supply as a list of center points with count as the cursor: entries before it
 * have been brought in, those from it on are still parked. createSupply fills the list through
 * addCopy, and bringIn takes the entry at the cursor, places its root with positionSpwan,
 * activates it and passes it to the follow camera. Start only begins the delay that clears
 * blocked; derived spawners build the supply.
 */
#include "match/EnemySpawner.h"

#include <limits>

#include "camera/FollowCamera.h"
#include "control/EnemyDriver.h"
#include "fighter/BodyPart.h"
#include "fighter/BodyPartNames.h"
#include "fighter/Health.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace flail {

void EnemySpawner::Start() { StartCoroutine(delay_unblock()); }

Task EnemySpawner::delay_unblock() {
    co_await WaitForSecondsRealtime(1);
    blocked = false;
}

int EnemySpawner::randomIndex(int max) { return Random::Range(0, max); }

Vector3 EnemySpawner::positionSpwan(Vector3 posPlayer) {
    int best = -1;
    // Starting below every possible distance lets the first valid point win even when the player
    // stands exactly on it, at distance 0.
    float bestDistance = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < posSpawn.size(); ++i) {
        if (!posSpawn[i]) continue;
        float d = Vector3::Distance(posSpawn[i]->position(), posPlayer);
        if (d > bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return transform().position();  // no spawn point: the spawner's own place
    indexMax = best;
    return posSpawn[size_t(best)]->position();
}

void EnemySpawner::createSupply(bool endless) {
    if (enemies.empty() || posSpawn.empty())
        Log::Warning(gameObject().name + ": a spawner needs at least one enemy template and one spawn point");
    transEnemy.clear();
    count = 0;
    for (int32_t i = 0; i < maxEnemy; ++i)
        if (!addCopy(endless)) break;
    // Shrinks to what was really made, so comparing count with maxEnemy tells when the supply is
    // spent. If 5 were asked for and the third copy fails, this becomes 2.
    maxEnemy = static_cast<int32_t>(transEnemy.size());
    numberEnemyTime = 1;
}

bool EnemySpawner::addCopy(bool endless) {
    if (enemies.empty()) return false;
    const Template& source = enemies[size_t(randomIndex(static_cast<int>(enemies.size())))];
    GameObject* copy = source ? Instantiate(source, transform().position(), 0) : nullptr;
    Transform* center = copy ? copy->transform().Find(PartNames::kCenterPoint) : nullptr;
    if (!center) {
        Log::Warning(gameObject().name + ": an enemy template without a \"CenterPoint\": " + source.path());
        if (copy) Destroy(copy);
        return false;
    }
    transEnemy.emplace_back(center);
    // Knows its target before it is ever active.
    if (auto* driver = center->gameObject().GetComponentInParent<EnemyDriver>(true)) driver->Start();
    // bringIn and parkedObjects reach a copy through its center's parent, so that same object must
    // be the one parked here.
    GameObject& root = center->parent() ? center->parent()->gameObject() : *copy;
    if (endless) {
        // Each death of an endless enemy asks for the next one.
        if (auto* health = root.GetComponent<Health>()) health->endlessMode = true;
        for (BodyPart* part : root.GetComponentsInChildren<BodyPart>(true)) {
            part->offCalls();
            part->firstUpdateSetup();
        }
    }
    root.SetActive(false);
    return true;
}

// The caller must make sure count is below the supply's size, as the index is not checked here.
void EnemySpawner::bringIn(Vector3 pos) {
    Ref<Transform> center = transEnemy[size_t(count)];
    // Moves on before the check below, so a destroyed copy uses up this request and the next
    // request gets the following copy.
    ++count;
    // A parked copy destroyed by something else: nothing to bring in.
    if (!center || !center->parent()) return;
    GameObject& root = center->parent()->gameObject();
    root.transform().setPosition(positionSpwan(pos));
    root.SetActive(true);
    // The enemy bar still shows the last one's death.
    setHudFill("EneHealthFill", 1);
    // The list repeats this one center numberEnemyTime times, keeping its length equal to the
    // number passed with it.
    std::vector<Ref<Transform>> fresh(size_t(numberEnemyTime), center);
    if (FollowCamera::Instance) FollowCamera::Instance->addNewEnemies(numberEnemyTime, std::move(fresh));
}

namespace {
// Counts the root itself plus all its descendants: a root with two childless children gives 3.
size_t objectsIn(const GameObject& root) {
    size_t n = 1;
    for (Transform* child : root.transform().children()) n += objectsIn(child->gameObject());
    return n;
}
}  // namespace

size_t EnemySpawner::parkedObjects() const {
    size_t parked = 0;
    for (size_t i = size_t(count); i < transEnemy.size(); ++i)
        if (Transform* center = transEnemy[i]; center && center->parent()) parked += objectsIn(center->parent()->gameObject());
    return parked;
}

}  // namespace flail
