/*
 * Emits, moves and retires particles in one flat buffer. While enabled, the effect is listed with
 * the render system, whose PostUpdate calls Simulate. That ages and moves the living particles
 * first and emits afterwards, so a new particle is drawn once at its starting point before it
 * moves. Play, Stop and the cycle clock decide whether Simulate emits, while direct Emit calls
 * work whatever that state is. Every emission path ends in EmitOne, which alone checks for room.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace peekaboo {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleEffect::Awake() {
    Reserve();
    if (playOnAwake) Play();
}

void ParticleEffect::OnEnable() {
    RenderSystem::Get().Add(*this);
}

void ParticleEffect::OnDisable() {
    // Looks for an existing system instead of calling Get, which would make one just to sign out
    // of it.
    if (auto* system = World::Get().FindSystem<RenderSystem>()) system->Remove(*this);
}

void ParticleEffect::Play() {
    // Still true while the last particles of a finished cycle fade, so a restart in that tail
    // needs Stop first.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
}

// Both flags drop at once, but the effect stays listed, so Simulate goes on ageing the particles
// left behind.
void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    particles_.clear();
}

int ParticleEffect::Emit(int count) {
    // Counting by difference covers particles refused for lack of room as well as those refused
    // for a lifetime of zero or less.
    const int before = particleCount();
    EmitFromShape(count);
    return particleCount() - before;
}

int ParticleEffect::Emit(const EmitParams& params, int count) {
    const int before = particleCount();
    for (int i = 0; i < count; ++i)
        EmitOne(params);
    return particleCount() - before;
}

void ParticleEffect::EmitFromShape(int count) {
    const EmitParams defaults;
    for (int i = 0; i < count; ++i)
        EmitOne(defaults);
}

void ParticleEffect::EmitOne(const EmitParams& params) {
    // An effect whose object has not woken yet gets its buffer at the first emission.
    if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (particles_.size() >= particles_.capacity()) return;  // full: dropped, never grown

    // A point and direction of the emitter's shape, in its own space.
    Vec3 offset{0.0f};
    Vec3 direction = math::kUp;
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere: {
            offset = Random::insideUnitSphere() * shapeRadius;
            const float len = glm::length(offset);
            // Too close to the centre an offset gives no usable direction, and dividing by a
            // length of zero would give NaN, so such particles go up.
            direction = len > 1e-5f ? offset / len : math::kUp;
            break;
        }
        case ParticleShape::Cone: {
            const Vec2 d = Random::insideUnitCircle();
            // The lean grows with distance from the axis: at 25 degrees the tangent is about 0.47,
            // so a particle at the rim leans 25 degrees and one halfway out about 13.
            const float spread = std::tan(coneAngle * math::kDeg2Rad);
            offset = Vec3{d.x * shapeRadius, 0.0f, d.y * shapeRadius};
            direction = glm::normalize(Vec3{d.x * spread, 1.0f, d.y * spread});
            break;
        }
    }
    Vec3 position = offset;
    Vec3 velocity = direction * startSpeed;
    // World particles are placed once, here, and then ignore the effect's movement. Local ones
    // stay in the effect's space and follow it, WorldPosition converting them when they are drawn.
    if (simulationSpace == ParticleSpace::World) {
        position = transform().TransformPoint(offset);
        velocity = transform().TransformDirection(velocity);
    }

    Particle p;
    p.position = params.position.value_or(position);
    p.velocity = params.velocity.value_or(velocity);
    p.rotation3D = params.rotation3D.value_or(startRotation3D);
    p.startSize = params.startSize.value_or(startSize);
    p.startColor = params.startColor.value_or(Color32::FromColor(startColor));
    p.startLifetime = params.startLifetime.value_or(startLifetime);
    p.remainingLifetime = p.startLifetime;
    if (p.startLifetime <= 0.0f) return;  // would die before it is ever drawn
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    // Age and move; the dead swap with the last, order being of no meaning to additive or
    // depth-sorted drawing.
    const float fall = gravityModifier * kGravity * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            p = particles_.back();
            particles_.pop_back();
            // The index stays put because this slot now holds the former last particle, which has
            // not been aged yet this frame.
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }

    if (!emitting_) {
        // A finished cycle keeps the effect playing until its last particle is gone.
        if (particles_.empty()) playing_ = false;
        return;
    }
    const float from = time_;
    float to = time_ + dt;
    // Bursts fire once in the frame whose interval [from, to) holds their time.
    auto fireBursts = [this](float a, float b) {
        for (const ParticleBurst& burst : bursts) {
            if (burst.time >= a && burst.time < b) EmitFromShape(burst.count);
        }
    };
    // The fraction is carried over so that low rates still emit: at 10 a second and 0.016 s frames
    // each frame adds 0.16, the seventh reaches 1.12, one particle comes out and 0.12 stays.
    emitCarry_ += rateOverTime * dt;
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    if (to < duration) {
        fireBursts(from, to);
        EmitFromShape(due);
        time_ = to;
        return;
    }
    fireBursts(from, duration);
    EmitFromShape(due);
    // The duration test also keeps fmod from dividing by zero. With a duration of 1, a time of
    // 0.95 and a step of 0.1, the new cycle starts at 0.05 and bursts in its first 0.05 s fire in
    // this same frame.
    if (looping && duration > 0.0f) {
        to = std::fmod(to - duration, duration);
        fireBursts(0.0f, to);
        time_ = to;
        return;
    }
    time_ = duration;
    emitting_ = false;
}

Color ParticleEffect::CurrentColor(const Particle& p) const {
    Color c = p.startColor.ToColor();
    // Scales the starting alpha instead of replacing it: with endAlpha 0.2, a particle halfway
    // through its life has 0.6 of the alpha it began with.
    c.a *= math::Lerp(1.0f, endAlpha, math::Clamp01(p.normalizedAge()));
    return c;
}

float ParticleEffect::CurrentSize(const Particle& p) const {
    return p.startSize * math::Lerp(1.0f, endSize, math::Clamp01(p.normalizedAge()));
}

Vec3 ParticleEffect::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace peekaboo
