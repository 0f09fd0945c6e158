/*
 * Tints the puddle's renderer once at start, then stops a walker's footprints on entry and hands
 * over the colour and timings for new ones on exit.
 */
#include "game/characters/PaintPuddle.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/characters/FootStepParticleController.h"

namespace peekaboo {

namespace {
// Gives null for a collider without a rigid body or a body without footprints, so both trigger
// handlers ignore it.
FootStepParticleController* FootprintsOf(Collider& other) {
    RigidBody* body = other.attachedRigidbody();
    return body ? body->GetComponent<FootStepParticleController>() : nullptr;
}
}  // namespace

void PaintPuddle::Start() {
    if (!renderer) return;
    // Per-object override: puddles share one material, each keeps its own colour.
    MaterialPropertyBlock block;
    // Reading the current block first keeps any other overrides on the renderer when the block is
    // written back.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
}

void PaintPuddle::OnTriggerEnter(Collider& other) {
    if (FootStepParticleController* prints = FootprintsOf(other)) prints->canSpawn = false;
}

void PaintPuddle::OnTriggerExit(Collider& other) {
    if (FootStepParticleController* prints = FootprintsOf(other))
        prints->Show(color, stickDuration, fadeDuration);
}

}  // namespace peekaboo
