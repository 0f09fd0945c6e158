#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace peekaboo {

class NavSystem;

// Walks its object over the navigation data: a Detour crowd agent that the NavSystem advances in
// PostUpdate, writing the object's position (and, with updateRotation, turning it towards its
// velocity at angularSpeed). The fields take effect at the next step. It joins the crowd when it
// is enabled on the mesh (or when data is added under it) and leaves it when disabled, destroyed
// or when its data is removed.
class NavAgent : public Component {
  public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;
    // Keeps the path but stops steering along it; the agent brakes with its acceleration.
    bool isStopped = false;

    // Plans a path to the nearest reachable point of the mesh near `target`. False when nothing
    // of the mesh is near it or the agent is not on the mesh.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Moves the agent (and its object) to the nearest mesh point; drops the path.
    bool Warp(const Vec3& position);

    // Makes the agent an obstacle at once, where it stands (a caged character): it leaves the
    // crowd and drops its path, every other agent is kept `radius` from its centre (plus its own
    // radius), and the disc of `carveRadius` around it is cut out of the walkable area, so no
    // path crosses it and no destination lies in it.
    void SetObstacle(float radius, float carveRadius);
    // Gives the ground back and joins the crowd again where it stands.
    void ClearObstacle();
    float obstacleRadius() const { return obstacleRadius_; }

    const Vec3& destination() const { return destination_; }
    // Along the path to its end: kUnknownDistance while the path is being planned, 0 without one.
    // An agent that gets no nearer to the end of its path, held off by others standing on or
    // around it, ends the path where it stands: the destination moves there and this reads 0.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    Vec3 velocity() const;
    // Replaces the current velocity; zero halts the agent at once.
    void SetVelocity(const Vec3& velocity);

    ~NavAgent() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavSystem;

    void FillParams(dtCrowdAgentParams& params);
    // Stands the crowd agent on the polygon nearest to `from` within `reach`, its path cleared;
    // with none that near the agent leaves the crowd and this answers false.
    bool PutOnMesh(dtCrowdAgent& agent, const Vec3& from, float reach, Vec3& nearest);
    // The polygons under the agent were baked anew: stand on the new ones and plan again.
    void Reseat();
    // Around the crowd's step: take outside moves and field changes in, then write the result out.
    void BeforeStep();
    void AfterStep(float dt);
    // Close to the end with the end in sight: arrive when there, or when held off it.
    void ApproachEnd(float d, float dt);
    void Arrive();
    // Separation from the neighbours steers a walker round them, but near its goal it would
    // hold the walker off the goal, so it is dropped there.
    bool WantsSeparation() const;

    int crowdIndex_ = -1;
    // The mesh generation at the last attempt to join, so a failed join is retried only when the
    // data changes.
    std::uint32_t joinGeneration_ = 0;
    bool registered_ = false;
    bool wantsPath_ = false;
    bool arrived_ = false;
    // The destination as asked for, and where it is reached (the nearest reachable point).
    Vec3 requested_{0.0f};
    Vec3 destination_{0.0f};
    float remaining_ = 0.0f;
    // The nearest the agent has come to the end of its path, and how long ago that was.
    float closest_ = kUnknownDistance;
    float noProgressFor_ = 0.0f;
    Vec3 lastWrittenPosition_{0.0f};
    float obstacleRadius_ = 0.0f;
    float carveRadius_ = 0.0f;
    std::uint32_t carveId_ = 0;
    // Parameters last handed to the crowd.
    float appliedSpeed_ = -1.0f;
    float appliedAcceleration_ = -1.0f;
    float appliedRadius_ = -1.0f;
    float appliedHeight_ = -1.0f;
    bool appliedStopped_ = false;
    bool appliedSeparation_ = false;
};

}  // namespace peekaboo
