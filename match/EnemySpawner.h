#pragma once
// What the two spawners share: a supply of enemies made at level start from
// templates drawn at random, parked inactive, and brought in one per request
// at the spawn point farthest from the player, handed to the follow camera.
// EndlessSpawner (the endless run) and WaveSpawner (wave
// reinforcements of an ordinary level) differ only in when and how.
#include <cstdint>
#include <vector>

#include "fighter/BodyPartNames.h"
#include "platform/core/Math.h"
#include "platform/data/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

class EnemySpawner : public Component {
public:
    std::vector<Template> enemies;          // configured: templates to draw from
    int32_t maxEnemy = 0;                   // configured: size of the supply
    std::vector<Ref<Transform>> transEnemy; // each copy's PartNames::kCenterPoint
    int32_t count = 0;                      // copies brought in so far
    int32_t numberEnemyTime = 1;            // enemies per request
    std::vector<Ref<Transform>> posSpawn;   // configured spawn points
    bool blocked = true;                    // requests dropped until 1 real second after first update
    int32_t indexMax = 0;                   // spawn point chosen by the last request

    void Start() override;

    // The spawn point farthest from `posPlayer` (ties keep the earlier one).
    Vector3 positionSpwan(Vector3 posPlayer);
    // Uniform in [0, max - 1], from the run's seeded random numbers.
    static int randomIndex(int max);

    // Copies still parked.
    int32_t enemiesParked() const { return static_cast<int32_t>(transEnemy.size()) - count; }
    // Scene objects that make up the copies still parked.
    size_t parkedObjects() const;

protected:
    // Makes the whole supply; `endless` re-runs the body parts' set-up and
    // marks every copy as an endless enemy.
    void createSupply(bool endless);
    // Adds one parked copy to the supply; false when it cannot be made.
    bool addCopy(bool endless);
    // Brings in copy `count` near `pos` and points the camera at it.
    void bringIn(Vector3 pos);

private:
    Task delay_unblock();
};

// The spawner's configured fields, for each spawner type's registration.
template <class T>
void describeSpawnerFields(TypeBuilder<T>& type) {
    type.field("enemies", &T::enemies);
    type.field("maxEnemy", &T::maxEnemy).min(0).max(1000);
    type.field("posSpawn", &T::posSpawn);
}

}  // namespace flail
