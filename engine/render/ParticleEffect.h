#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace peekaboo {

struct Particle {
    Vec3 position{0.0f};  // in the effect's simulation space
    Vec3 velocity{0.0f};
    Vec3 rotation3D{0.0f};  // Euler degrees (pitch, yaw, roll) of an oriented quad; roll of a billboard
    float startSize = 1.0f;
    Color32 startColor;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;

    float age() const { return startLifetime - remainingLifetime; }
    // 0 when emitted, 1 when it dies.
    float normalizedAge() const { return startLifetime > 0.0f ? age() / startLifetime : 1.0f; }
};

// Values for one emitted particle; each one left unset comes from the effect's settings.
struct EmitParams {
    std::optional<Vec3> position;
    std::optional<Vec3> velocity;
    std::optional<Vec3> rotation3D;
    std::optional<float> startLifetime;
    std::optional<float> startSize;
    std::optional<Color32> startColor;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the effect's cycle
    int count = 1;
};

enum class ParticleSpace { Local, World };
enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleRenderMode {
    Billboard,  // faces the camera
    Oriented,   // a quad in the particle's XY plane, turned by its rotation3D (footprints lie flat)
};

// A particle emitter with a fixed capacity: the buffer is made when the component wakes (or at the
// first emission, if that comes first), emission beyond it is dropped, so playing and emitting
// never allocate after that. Particles age in game time while
// the effect's object is active, and die at the end of their lifetime.
class ParticleEffect : public Component {
  public:
    // Settings (the template sets them before the object is activated).
    int maxParticles = 100;
    float duration = 1.0f;  // one cycle
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    Color startColor = colors::kWhite;
    Vec3 startRotation3D{0.0f};
    float gravityModifier = 0.0f;  // times 9.81 units/s² downward
    float rateOverTime = 0.0f;     // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.5f;
    float coneAngle = 25.0f;  // degrees off the effect's up axis
    // Multipliers reached at the end of a particle's life (1: unchanged).
    float endAlpha = 1.0f;
    float endSize = 1.0f;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Material> material;

    // Starts a cycle from its beginning (bursts fire again); a playing effect goes on unchanged.
    void Play();
    // Makes room for maxParticles now, so the first activation in a match takes nothing from the
    // heap (otherwise it is made then).
    void Reserve() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }
    // Stops emitting; living particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Emits with the effect's settings and shape; returns how many fitted.
    int Emit(int count);
    // One or more particles with the given values; returns how many fitted.
    int Emit(const EmitParams& params, int count = 1);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    int capacity() const { return static_cast<int>(particles_.capacity()); }
    std::span<const Particle> particles() const { return particles_; }
    float time() const { return time_; }
    // The colour and size of a particle now, with the over-lifetime changes applied.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    // A particle's position in world space.
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the effect by dt seconds of game time; the render system calls it once a frame.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EmitOne(const EmitParams& params);
    void EmitFromShape(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace peekaboo
