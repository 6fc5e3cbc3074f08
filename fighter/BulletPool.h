#pragma once
// The level's bullets: a fixed pool made on the first update; a gun takes the
// first idle one, and a shot with every bullet in flight fires none.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Rect.h"
#include "platform/data/Template.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Bullet;

// What the run report tells about the bullets of the level.
struct BulletStats {
    int fired = 0;         // bullets launched
    int skipped = 0;       // bullets not fired: every one was in flight
    int peakInFlight = 0;
};

class BulletPool : public Component {
public:
    static inline Ref<BulletPool> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    Template prefBullet;                      // configured: carries Bullet
    std::vector<Ref<GameObject>> go;
    std::vector<Ref<Bullet>> bullets;  // same order as go
    int numberBullet = 0;                     // configured: pool size
    Ref<AudioSource> ad;                      // configured: its clip is the shot sound
    Vector2 arenaMin{-51.5f, -28.5f};  // configured: bullets leaving this box go back
    Vector2 arenaMax{51.5f, 28.5f};

    static inline BulletStats stats;
    FLAIL_RESET_ON_NEW_MATCH(stats);

    void Start() override;
    void _ChooseBullet(Vector3 pos, Vector3 direction);
    void playSound();

    bool inArena(Vector2 p) const { return Rect::MinMax(arenaMin, arenaMax).Contains(p); }
    int inFlight() const;
};

}  // namespace flail
