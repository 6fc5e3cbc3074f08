#pragma once
// Burst particle effects (hit sparks, smoke, death bursts). A burst of `count`
// particles leaves the object's position in a cone around `direction`; each
// particle lives `lifetime` seconds, blending size and colour from start to
// end, and falls with `gravity`. Particles live in world space, so moving the
// object afterwards leaves them where they were emitted. Random values come
// from the game's Random, so a seeded run repeats exactly.
#include <vector>

#include "platform/render/Render.h"

namespace flail {

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;       // play whenever the object becomes active
    bool loop = false;             // burst again every `duration` seconds until stopped
    float duration = 1;
    int count = 20;
    float lifetime = 1;
    float lifetimeVariation = 0.2f;  // fraction of lifetime, random per particle
    float speed = 5;                 // world units per second
    float speedVariation = 0.5f;     // fraction of speed, random per particle
    float direction = 90;            // degrees, 0 = +x, 90 = up
    float spreadAngle = 360;         // full width of the cone, degrees
    float emitRadius = 0;            // particles start within this distance
    float startSize = 0.3f, endSize = 0;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;               // world units per second squared, downwards
    Sprite shape{Shape::Circle};
    bool unscaledTime = false;

    // Starts playing: a burst is emitted at the next frame update.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Emits n particles now.
    void Emit(int n);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    // True once it is not emitting and every particle has died.
    bool isStopped() const { return !isPlaying(); }
    size_t particleCount() const { return particles_.size(); }

    void OnEnable() override;
    void Update() override;
    void draw(RenderDevice& device) override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, life = 1;
    };
    // Room for `more` particles besides those alive, and as many bursts as can be alive at once.
    void makeRoom(size_t more);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float untilBurst_ = 0;
};

}  // namespace flail
