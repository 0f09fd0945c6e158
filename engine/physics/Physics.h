/*
 * Declares static ray casts that run against whichever world is current.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace peekaboo {

// Shortcuts to the current world's collision world.
class Physics {
  public:
    // `hit` is written only when this returns true. The direction need not be unit length, but a
    // zero one returns false.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, bool hitTriggers = false);
    static bool Raycast(const Vec3& origin, const Vec3& direction,
                        float maxDistance = PhysicsWorld::kInfinity, int layerMask = LayerMask::kEverything,
                        bool hitTriggers = false);
    static PhysicsWorld& CurrentWorld();
};

}  // namespace peekaboo
