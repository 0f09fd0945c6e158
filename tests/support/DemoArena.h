#pragma once

#include <memory>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class Scene;
class SceneObject;
class NavMeshData;

// A small arena built in code for tests and benchmarks: a `size` x `size` floor at y = 0 (layer
// "Floor"), outer walls around it (layer "Wall"), and an inner wall along x = 0 from wall to wall
// with a door gap around z = doorZ (the wall on layer "Wall", a door frame above the gap on
// "Door"). Walls are box colliders `wallHeight` high and `wallThickness` thick.
struct DemoArena {
    float size = 30.0f;
    float wallHeight = 2.5f;
    float wallThickness = 0.5f;
    float doorWidth = 2.5f;
    float doorZ = 10.0f;

    // The root object; every part is a child of it.
    SceneObject& Build(Scene& scene) const;
    // Navigation data for the arena built under `root`.
    static std::shared_ptr<NavMeshData> BakeNavMesh(const SceneObject& root);
};

}  // namespace peekaboo
