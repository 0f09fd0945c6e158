/*
 * Looks up the NavSystem anew on each call; with no current world or no such system, a handle is
 * not valid and Remove only zeroes this copy's id.
 */
#include "engine/navigation/NavMeshDataInstance.h"

#include "engine/core/World.h"
#include "engine/navigation/NavSystem.h"

namespace peekaboo {

namespace {
NavSystem* System() {
    World* world = World::Current();
    return world ? world->FindSystem<NavSystem>() : nullptr;
}
}  // namespace

bool NavMeshDataInstance::valid() const {
    NavSystem* system = System();
    return system && system->IsValid(id_);
}

void NavMeshDataInstance::Remove() {
    if (NavSystem* system = System()) system->Remove(id_);
    id_ = 0;
}

}  // namespace peekaboo
