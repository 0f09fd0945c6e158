#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace peekaboo {

class SceneObject;
struct CollisionMesh;

// A disc cut out of the walkable area (a cage standing there): no polygon covers it.
struct NavCarve {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

// Collects a level's floor and wall triangles and bakes them with Recast. Triangles wind
// clockwise seen from their front (the engine convention), which is the winding Recast takes as
// facing up; upward faces no steeper than the slope limit are walkable, everything else blocks.
class NavMeshBuilder {
  public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings = {}) : settings_(settings) {}

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddMesh(const CollisionMesh& mesh, const Mat4& localToWorld);
    // A solid box: its top is floor, its sides are walls.
    void AddBox(const Vec3& centre, const Vec3& size, const Quat& rotation = Quat(1, 0, 0, 0));
    // Every active and enabled, non-trigger box and mesh collider under `root` (root included)
    // whose layer is in `layerMask`; so bake a template after it is activated.
    void AddColliders(const SceneObject& root, int layerMask = -1);

    int triangleCount() const { return int(indices_.size() / 3); }

    // A fingerprint of everything Build() reads (the triangles and the settings): navigation data
    // baked ahead of time is still good for this input exactly when its stamp matches.
    std::uint64_t InputHash() const;

    // Null (with an error in the log) when the geometry gives no walkable area. The carves are
    // cut out after the walls' margin is taken, so a carve's edge lies at its radius; the data
    // keeps a copy of this input, from which the navigation system bakes carved versions.
    std::shared_ptr<NavMeshData> Build(std::span<const NavCarve> carves = {}) const;

  private:
    // The unit cube around the origin, through `m`.
    void AddUnitBox(const Mat4& m);

    NavMeshBuildSettings settings_;
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace peekaboo
