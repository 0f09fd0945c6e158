#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace peekaboo {

class AudioSource;
class ParticleEffect;

// A caught hider's looks and sounds: the cage with smoke and a delayed text effect, the rescue burst,
// and the hider's footstep sound.
class CageEffect : public Component {
  public:
    // The bars stand this far from the hider's centre; walkers are kept outside them.
    static constexpr float kRadius = 0.55f;
    static constexpr float kHeight = 2.0f;

    Ref<SceneObject> cageMeshObject;
    Ref<ParticleEffect> particleSmoke;
    // Its object shows while caught; it plays 3 s after the capture.
    Ref<ParticleEffect> particleText;
    Ref<ParticleEffect> particleRecure;
    Ref<AudioSource> audioSourceCaught;
    Ref<AudioSource> audioSourceRescued;
    Ref<AudioSource> audioSourceFootStep;
    RoutineHandle particleTextPlayRoutine;

    void Play();
    void Stop();
    void FootStep(bool on);
    Routine PlayParticleDelay(Ref<ParticleEffect> particle, float delay);
};

}  // namespace peekaboo
