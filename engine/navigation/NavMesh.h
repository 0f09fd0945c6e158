#pragma once

#include <vector>

#include "engine/math/MathUtil.h"

namespace peekaboo {

struct NavMeshHit {
    Vec3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

// A path's corners from start to end; `complete` is false when the end could not be reached and
// the path stops at the nearest reachable point instead.
struct NavMeshPath {
    std::vector<Vec3> corners;
    bool complete = false;
};

// Queries on the navigation data currently added to the world's NavSystem.
class NavMesh {
  public:
    // The nearest point on the mesh within maxDistance of `source`.
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
    // False when either end is off the mesh; a partial path is still a path.
    static bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path);
    // Walks straight over the mesh from `source` towards `target`: true when an edge of the mesh
    // stops it first (`hit` is where), false when the way is clear or `source` is off the mesh.
    static bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit);
};

}  // namespace peekaboo
