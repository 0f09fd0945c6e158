/*
 * Lays prints behind a walking character for a limited time. Show starts the clock and the effect,
 * Update drops a print whenever the character is far enough from the last one, and Hide ends the
 * trail when the total time is over. Calling Show during a trail starts the clock afresh with the
 * new colour and times.
 */
#include "game/characters/FootStepParticleController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"

namespace peekaboo {

namespace {
// A trail stays on a moment past its last print's life, so no print is cut short.
constexpr float kTrailMargin = 0.25f;
}  // namespace

void FootStepParticleController::Show(const Vec4& colour, float stick, float fade) {
    SetEnabled(true);
    canSpawn = true;
    // Measuring starts here, so the first print falls a full step away from where the trail began.
    previousPosition = transform().position();
    fadeDuration = fade;
    color = colour;
    stickDuration = stick;
    time = 0.0f;
    totalDuration = stick + fade + kTrailMargin;
    if (particleSystemFootStep) {
        particleSystemFootStep->sceneObject().SetActive(true);
        particleSystemFootStep->Play();
    }
}

void FootStepParticleController::Update() {
    const Vec3 position = transform().position();
    if (canSpawn && math::Distance(previousPosition, position) > spawnFootStepDistanceThreshold) {
        // Share of the stick time used up, capped at 1. Cubing it keeps early prints strong: at
        // 0.5 the opacity is still 0.875, at 0.9 it is 0.271.
        const float f = std::min(1.0f, time / stickDuration);
        previousPosition = position;
        if (particleSystemFootStep) {
            EmitParams print;
            print.position = position;
            // Flat on the floor, turned with the character.
            print.rotation3D = Vec3(90.0f, 0.0f, 360.0f - math::Yaw(transform().rotation()));
            print.startLifetime = fadeDuration;
            print.startColor = Color32::FromColor(Color(color.r, color.g, color.b, 1.0f - f * f * f));
            particleSystemFootStep->Emit(print);
        }
    }
    time += Time::deltaTime;
    if (time > totalDuration) Hide();
}

void FootStepParticleController::Hide() {
    SetEnabled(false);
    if (particleSystemFootStep) {
        particleSystemFootStep->Stop();
        particleSystemFootStep->sceneObject().SetActive(false);
    }
}

}  // namespace peekaboo
