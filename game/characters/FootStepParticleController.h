#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class Hider;
class ParticleEffect;

// A trail of painted footprints behind a character that has walked out of a paint puddle: one print
// every spawnFootStepDistanceThreshold units walked, fading in opacity over the trail's first
// stickDuration seconds; the trail switches itself off once every print has faded.
class FootStepParticleController : public Component {
  public:
    using PredicateVoid = std::function<bool()>;

    Ref<Hider> hider;
    PredicateVoid CheckOnGround;
    static inline float spawnFootStepDistanceThreshold = 0.8f;
    Ref<ParticleEffect> particleSystemFootStep;
    Vec3 previousPosition{0.0f};
    float stickDuration = 0.0f;
    float fadeDuration = 0.0f;
    Vec4 color{0.0f};
    float time = 0.0f;
    float totalDuration = 0.0f;
    bool canSpawn = false;

    void Update() override;

    void Show(const Vec4& colour, float stick, float fade);
    void StopSpawning() { canSpawn = false; }
    void Hide();
};

}  // namespace peekaboo
