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
class NavObstacle;
struct NavMeshHit;
struct NavMeshPath;

// The navigation service (World::Get().GetSystem<NavSystem>()): holds the added navigation data
// in one Detour mesh, a query object and the crowd that moves every NavAgent. Agents advance in
// PostUpdate. Removing data takes every agent standing on it off the crowd; they join again when
// data is added under them. Carves (discs cut out of the walkable area, such as a cage) are
// honoured by every query and walker: data under a carve is swapped for a version baked from its
// source input with the disc cut out, before the next query or step, and swapped back when the
// last carve on it goes.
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

    // Cuts the disc out of the walkable area; an id for RemoveCarve, or 0 for a radius that is
    // not positive. Data without a source input stays whole (with a warning in the log).
    std::uint32_t AddCarve(const Vec3& centre, float radius);
    void RemoveCarve(std::uint32_t id);
    int carveCount() const;

    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) const;
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit) const;

    int agentCount() const;

    // Engine use (NavAgent).
    dtNavMesh* mesh() const;
    dtNavMeshQuery* query() const;
    dtCrowd* crowd() const;
    // Registers the agent and puts it on the crowd if there is mesh under it.
    void Attach(NavAgent& agent);
    void Detach(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // Engine use (NavObstacle).
    void Register(NavObstacle& obstacle);
    void Unregister(NavObstacle& obstacle);
    // The nearest polygon to `p` within `reach` (a polygon reference and the point on it).
    bool NearestPoly(const Vec3& p, float reach, std::uint32_t& ref, Vec3& nearest) const;
    // Moves a target that cannot be walked to from `from` to the nearest point that can.
    bool ClampToReachable(std::uint32_t fromRef, const Vec3& from, std::uint32_t& targetRef,
                          Vec3& target) const;

  private:
    // Moves every agent out of the obstacles' circles.
    void KeepOutOfObstacles();
    void KeepOutOf(const Vec3& centre, float radius, const NavAgent* self);
    // Bakes or restores the data that carves came onto or left, and puts the agents standing on
    // it back on the new polygons.
    void ApplyCarves() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint32_t generation_ = 1;
};

}  // namespace peekaboo
