/*
 * Simulates and draws bursts of particles kept by value in one vector. Update ages and moves the
 * living, erases the dead and then counts down to the next burst, so a new particle is first moved
 * one update after its emission. Play and Stop change the emission state and leave the vector
 * alone, which is why a stopped system still has to be updated until it empties. draw derives size
 * and colour from age and changes nothing.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/render/internal/RenderDevice.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void ParticleSystem::Play() {
    playing_ = true;
    // Update subtracts the frame time and bursts once the countdown is no longer positive, so zero
    // means the very next Update. Calling Play while already playing therefore brings the next
    // burst forward.
    untilBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

// Effects are made (and first enabled) with their level, before the fight:
// their room is taken then rather than at their first burst.
void ParticleSystem::OnEnable() {
    // A negative count cast to size_t would become a huge reservation, hence the floor at zero.
    makeRoom(size_t(std::max(count, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::makeRoom(size_t more) {
    if (particles_.size() + more <= particles_.capacity()) return;
    float longest = lifetime * (1 + std::fabs(lifetimeVariation));
    // With lifetime 1, variation 0.2 and duration 1, a looping system has longest 1.2, so 2 + 1 =
    // 3 bursts may overlap, and a count of 20 reserves 60 places beyond the living. The 0.01 floor
    // avoids dividing by zero and matches the one in Update; the clamp to 64 bounds memory when
    // long lives meet short durations.
    size_t bursts = loop ? size_t(std::ceil(longest / std::max(duration, 0.01f))) + 1 : 2;
    particles_.reserve(particles_.size() + more * std::clamp<size_t>(bursts, 2, 64));
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    makeRoom(size_t(n));
    Vector2 origin = transform().position();
    for (int i = 0; i < n; ++i) {
        Particle p;
        // A direction of 90 with a spread of 60 gives angles from 60 to 120 degrees. The number
        // and order of random draws in this loop matter: changing them shifts later values in a
        // seeded run.
        float angle = (direction + Random::Range(-0.5f, 0.5f) * spreadAngle) * kDeg2Rad;
        Vector2 dir{std::cos(angle), std::sin(angle)};
        float v = speed * (1 + Random::Range(-1.f, 1.f) * speedVariation);
        p.velocity = dir * v;
        // The offset reuses dir, so a particle starts on its own line of flight.
        p.position = origin + dir * (emitRadius * Random::value());
        // The floor keeps life positive even when the variation exceeds 1, because draw divides by
        // it.
        p.life = std::max(0.01f, lifetime * (1 + Random::Range(-1.f, 1.f) * lifetimeVariation));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // movement; swapping the two alters the paths.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    untilBurst_ -= dt;
    if (untilBurst_ > 0) return;
    Emit(count);
    if (loop)
        untilBurst_ += std::max(duration, 0.01f);
    else
        playing_ = false;
}

void ParticleSystem::draw(RenderDevice& device) {
    const Affine2 toTarget = device.worldToTarget();
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.f, 1.f);
        float size = startSize + (endSize - startSize) * t;
        // Sizes shrinking to zero are common, as endSize defaults to 0; such particles stay alive
        // but cost no draw call.
        if (size <= 0) continue;
        Color c = Color::Lerp(startColor, endColor, t);
        device.drawSprite(shape, Affine2::translation(p.position).then(toTarget), {size / 2, size / 2}, c);
    }
}

}  // namespace flail

using namespace flail;

// Bounds given here belong to the registered fields. Code assigning the public members directly
// bypasses them, so the methods above keep their own floors.
FLAIL_COMPONENT(ParticleSystem) {
    type.field("playOnAwake", &ParticleSystem::playOnAwake);
    type.field("loop", &ParticleSystem::loop);
    type.field("duration", &ParticleSystem::duration).min(0);
    type.field("count", &ParticleSystem::count).min(0).max(10000);
    type.field("lifetime", &ParticleSystem::lifetime).min(0);
    type.field("lifetimeVariation", &ParticleSystem::lifetimeVariation).min(0);
    type.field("speed", &ParticleSystem::speed);
    type.field("speedVariation", &ParticleSystem::speedVariation);
    type.field("direction", &ParticleSystem::direction);
    type.field("spreadAngle", &ParticleSystem::spreadAngle);
    type.field("emitRadius", &ParticleSystem::emitRadius).min(0);
    type.field("startSize", &ParticleSystem::startSize).min(0);
    type.field("endSize", &ParticleSystem::endSize).min(0);
    type.field("startColor", &ParticleSystem::startColor);
    type.field("endColor", &ParticleSystem::endColor);
    type.field("gravity", &ParticleSystem::gravity);
    type.field("shape", &ParticleSystem::shape);
    type.field("unscaledTime", &ParticleSystem::unscaledTime);
    type.field("sortingLayerName", &ParticleSystem::sortingLayerName);
    type.field("sortingOrder", &ParticleSystem::sortingOrder);
    type.operation("Play", &ParticleSystem::Play);
    type.operation("Stop", &ParticleSystem::Stop);
    type.operation("Clear", &ParticleSystem::Clear);
}
