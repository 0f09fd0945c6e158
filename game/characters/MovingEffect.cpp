/*
 * Plays the smoke effect on request, or does nothing when none is set.
 */
#include "game/characters/MovingEffect.h"

#include "engine/render/ParticleEffect.h"

namespace peekaboo {

void MovingEffect::OnStartMove() {
    if (particleSmoke) particleSmoke->Play();
}

}  // namespace peekaboo
