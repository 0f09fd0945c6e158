/*
 * Keeps an enabled body on NavSystem's list of obstacles; teardown tolerates a world or system
 * that is already gone.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/core/World.h"
#include "engine/navigation/NavSystem.h"

namespace peekaboo {

void NavObstacle::OnEnable() {
    World::Get().GetSystem<NavSystem>().Register(*this);
}

void NavObstacle::OnDisable() {
    World* world = World::Current();
    if (NavSystem* system = world ? world->FindSystem<NavSystem>() : nullptr) system->Unregister(*this);
}

NavObstacle::~NavObstacle() {
    // NavSystem holds a raw pointer, so a body still registered must leave here.
    if (!registered_) return;
    World* world = World::Current();
    if (NavSystem* system = world ? world->FindSystem<NavSystem>() : nullptr) system->Unregister(*this);
}

}  // namespace peekaboo
