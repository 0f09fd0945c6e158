/*
 * Forwards static ray casts to the collision world of the current World, so callers need no
 * reference to either.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace peekaboo {

// Looked up on every call and never cached, so a change of current world takes effect at once.
PhysicsWorld& Physics::CurrentWorld() {
    return peekaboo::World::Get().GetSystem<PhysicsWorld>();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    return CurrentWorld().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    return CurrentWorld().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace peekaboo
