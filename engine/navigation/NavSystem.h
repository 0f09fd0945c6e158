#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMeshDataInstance.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace peekaboo {

class NavAgent;
class NavMeshData;
struct NavMeshHit;
struct NavMeshPath;

// The navigation service (World::Get().GetSystem<NavSystem>()): holds the added navigation data
// in one Detour mesh, a query object and the crowd that moves every NavAgent. Agents advance in
// PostUpdate. Removing data takes every agent standing on it off the crowd; they join again when
// data is added under them.
class NavSystem : public EngineSystem {
  public:
    static constexpr int kMaxAgents = 64;

    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    SystemOrder Order() const override { return SystemOrder::Navigation; }
    void PostUpdate() override;

    // Invalid (with an error in the log) for null data or when the mesh is full.
    NavMeshDataInstance AddNavMeshData(const std::shared_ptr<const NavMeshData>& data);
    bool IsValid(std::uint32_t id) const;
    void Remove(std::uint32_t id);
    int dataCount() const;
    // Changes whenever data is added or removed.
    std::uint32_t generation() const { return generation_; }

    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) const;

    int agentCount() const;

    // Engine use (NavAgent).
    dtNavMesh* mesh() const;
    dtNavMeshQuery* query() const;
    dtCrowd* crowd() const;
    // Registers the agent and puts it on the crowd if there is mesh under it.
    void Attach(NavAgent& agent);
    void Detach(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // The nearest polygon to `p` within `reach` (a polygon reference and the point on it).
    bool NearestPoly(const Vec3& p, float reach, std::uint32_t& ref, Vec3& nearest) const;
    // Moves a target that cannot be walked to from `from` to the nearest point that can.
    bool ClampToReachable(std::uint32_t fromRef, const Vec3& from, std::uint32_t& targetRef,
                          Vec3& target) const;

  private:
    // Puts obstacles back where they stood and moves every other agent out of their circles.
    void KeepOutOfObstacles();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint32_t generation_ = 1;
};

}  // namespace peekaboo
