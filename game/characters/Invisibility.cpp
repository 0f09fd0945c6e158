/*
 * Clears a hider's canBeCaught flag, waits out the duration in a routine and sets it again.
 */
#include "game/characters/Invisibility.h"

#include "game/characters/Hider.h"

namespace peekaboo {

void Invisibility::ApplyToTarget(Hider& hider) {
    StartRoutine(MakeHiderInvisibleForSeconds(Ref<Hider>(hider), duration));
}

Routine Invisibility::MakeHiderInvisibleForSeconds(Ref<Hider> hider, float length) {
    if (!hider) co_return;
    hider->canBeCaught = false;
    co_await WaitForSeconds(length);
    // The hider may be gone after the wait, so the reference is tested again.
    if (hider) hider->canBeCaught = true;
}

}  // namespace peekaboo
