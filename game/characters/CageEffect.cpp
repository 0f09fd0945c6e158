/*
 * Switches a hider's capture effects on in Play and off in Stop, and its footstep sound in
 * FootStep. Parts that are not set are skipped. Play also starts a delayed routine for the text,
 * whose handle is kept for Stop.
 */
#include "game/characters/CageEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"

namespace peekaboo {

namespace {
// The "caught" text pops up only over a hider left in its cage for a while.
constexpr float kTextDelay = 3.0f;

void SetObjectActive(const Ref<ParticleEffect>& particle, bool active) {
    if (particle) particle->sceneObject().SetActive(active);
}
}  // namespace

void CageEffect::Play() {
    if (cageMeshObject) cageMeshObject->SetActive(true);
    SetObjectActive(particleText, true);
    if (particleSmoke) particleSmoke->Play();
    if (audioSourceCaught) audioSourceCaught->Play();
    particleTextPlayRoutine = StartRoutine(PlayParticleDelay(particleText, kTextDelay));
}

void CageEffect::Stop() {
    if (cageMeshObject) cageMeshObject->SetActive(false);
    SetObjectActive(particleText, false);
    if (particleRecure) particleRecure->Play();
    if (audioSourceRescued) audioSourceRescued->Play();
    // A hider freed within the 3 s delay must not have its text start afterwards.
    if (particleTextPlayRoutine) StopRoutine(particleTextPlayRoutine);
}

void CageEffect::FootStep(bool on) {
    if (!audioSourceFootStep) return;
    if (on) {
        audioSourceFootStep->Play();
    } else {
        audioSourceFootStep->Stop();
    }
}

// The Ref is taken by value so that the coroutine owns its copy across the wait; a reference
// parameter could dangle by then.
Routine CageEffect::PlayParticleDelay(Ref<ParticleEffect> particle, float delay) {
    co_await WaitForSeconds(delay);
    if (particle) particle->Play();
}

}  // namespace peekaboo
