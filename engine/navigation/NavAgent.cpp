#include "engine/navigation/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavSystem.h"

namespace peekaboo {

namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are 32 bits");

// Closer than this to the end of its path, an agent is put on the end and stops: the crowd
// only ever slows down towards it.
constexpr float kArrivalDistance = 0.05f;
// Within this of the end of its path, an agent that gets no nearer for kHeldOffSeconds (by at
// least kProgressStep) is held off it by others and ends its path where it stands.
constexpr float kHeldOffRange = 1.0f;
constexpr float kHeldOffSeconds = 0.4f;
constexpr float kProgressStep = 0.01f;
// Nearer than this to the end of its path, an agent no longer keeps its distance from others by
// separation (the crowd still keeps bodies from overlapping).
constexpr float kSeparationRange = 0.6f;
// How far from the mesh a destination may be and still be reached (at its nearest point).
constexpr float kDestinationReach = 100.0f;
constexpr float kWarpReach = 2.0f;
constexpr float kStrandedReach = 6.0f;

Vec3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavSystem* System() {
    World* world = World::Current();
    return world ? world->FindSystem<NavSystem>() : nullptr;
}

}  // namespace

NavAgent::~NavAgent() {
    if (!registered_) return;
    if (NavSystem* system = System()) system->Unregister(*this);
}

void NavAgent::OnEnable() {
    NavSystem& system = World::Get().GetSystem<NavSystem>();
    if (obstacleRadius_ > 0.0f && !carveId_) carveId_ = system.AddCarve(transform().position(), carveRadius_);
    system.Attach(*this);
}

void NavAgent::SetObstacle(float obstacleRadius, float carveRadius) {
    NavSystem* system = System();
    ResetPath();
    if (system) {
        system->Detach(*this);
        if (carveId_) system->RemoveCarve(carveId_);
    }
    obstacleRadius_ = std::max(obstacleRadius, 0.0f);
    carveRadius_ = std::max(carveRadius, 0.0f);
    carveId_ = 0;
    if (system && registered_) carveId_ = system->AddCarve(transform().position(), carveRadius_);
}

void NavAgent::ClearObstacle() {
    NavSystem* system = System();
    if (system && carveId_) system->RemoveCarve(carveId_);
    carveId_ = 0;
    obstacleRadius_ = 0.0f;
    carveRadius_ = 0.0f;
    if (system && registered_) system->Attach(*this);
}

bool NavAgent::PutOnMesh(dtCrowdAgent& ag, const Vec3& from, float reach, Vec3& nearest) {
    NavSystem& system = *System();
    std::uint32_t ref = 0;
    if (!system.NearestPoly(from, reach, ref, nearest)) {
        system.Detach(*this);
        return false;
    }
    ag.corridor.reset(ref, &nearest.x);
    ag.boundary.reset();
    ag.topologyOptTime = 0.0f;
    ag.ncorners = 0;
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag.npos, &nearest.x);
    return true;
}

void NavAgent::Reseat() {
    NavSystem& system = *System();
    dtCrowd& crowd = *system.crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    Vec3 nearest;
    // A pocket too small to keep (cut off by a carve) drops out of the mesh; its walkers step out.
    if (!PutOnMesh(*ag, FromDt(ag->npos), kStrandedReach, nearest)) return;
    // Standing where the ground was cut away, it steps out to the nearest edge.
    lastWrittenPosition_ = nearest;
    transform().SetPosition(nearest);
    closest_ = kUnknownDistance;
    noProgressFor_ = 0.0f;
    if (wantsPath_ && !arrived_) {
        SetDestination(requested_);
    } else {
        crowd.resetMoveTarget(crowdIndex_);
    }
}

void NavAgent::OnDisable() {
    if (NavSystem* system = System()) system->Unregister(*this);
    wantsPath_ = false;
    arrived_ = false;
}

void NavAgent::FillParams(dtCrowdAgentParams& p) {
    const bool moving = !isStopped && speed > 0.0f;
    const bool separating = WantsSeparation();
    p.radius = std::max(radius, 0.01f);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    p.maxSpeed = moving ? speed : 0.0f;
    p.collisionQueryRange = std::max(p.radius * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 5.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Agents keep apart by separation and the crowd's overlap resolution. Detour's velocity
    // sampling is left off: it also shies away from the mesh border, so an agent whose path ends
    // at the border (a destination off the mesh) would never get there.
    if (moving && separating) p.updateFlags |= DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = this;
    appliedSpeed_ = speed;
    appliedAcceleration_ = acceleration;
    appliedRadius_ = radius;
    appliedHeight_ = height;
    appliedStopped_ = isStopped;
    appliedSeparation_ = separating;
}

bool NavAgent::WantsSeparation() const {
    return !(wantsPath_ && !arrived_ && remaining_ < kSeparationRange);
}

bool NavAgent::SetDestination(const Vec3& target) {
    NavSystem* system = System();
    if (!system || crowdIndex_ < 0) {
        Log::Error("NavAgent on \"{}\": SetDestination needs an agent on the navigation mesh",
                   sceneObject().name);
        return false;
    }
    std::uint32_t ref = 0;
    Vec3 nearest;
    if (!system->NearestPoly(target, kDestinationReach, ref, nearest)) return false;
    requested_ = target;
    const dtCrowdAgent* ag = system->crowd()->getAgent(crowdIndex_);
    system->ClampToReachable(ag->corridor.getFirstPoly(), FromDt(ag->npos), ref, nearest);
    if (!system->crowd()->requestMoveTarget(crowdIndex_, ref, &nearest.x)) return false;
    destination_ = nearest;
    wantsPath_ = true;
    arrived_ = false;
    remaining_ = kUnknownDistance;
    closest_ = kUnknownDistance;
    noProgressFor_ = 0.0f;
    return true;
}

void NavAgent::ResetPath() {
    NavSystem* system = System();
    if (system && crowdIndex_ >= 0) system->crowd()->resetMoveTarget(crowdIndex_);
    wantsPath_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
}

bool NavAgent::Warp(const Vec3& position) {
    NavSystem* system = System();
    if (!system) return false;
    ResetPath();
    std::uint32_t ref = 0;
    Vec3 nearest;
    bool onMesh = system->NearestPoly(position, kWarpReach, ref, nearest);
    system->Detach(*this);
    transform().SetPosition(onMesh ? nearest : position);
    if (isActiveAndEnabled()) system->Attach(*this);
    return onMesh && isOnNavMesh();
}

float NavAgent::remainingDistance() const {
    if (!wantsPath_) return 0.0f;
    return remaining_;
}

bool NavAgent::pathPending() const {
    NavSystem* system = System();
    if (!wantsPath_ || arrived_ || !system || crowdIndex_ < 0) return false;
    return Pending(system->crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavAgent::hasPath() const {
    NavSystem* system = System();
    if (!wantsPath_ || !system || crowdIndex_ < 0) return false;
    return arrived_ || system->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

Vec3 NavAgent::velocity() const {
    NavSystem* system = System();
    if (!system || crowdIndex_ < 0) return Vec3(0.0f);
    return FromDt(system->crowd()->getAgent(crowdIndex_)->vel);
}

void NavAgent::SetVelocity(const Vec3& v) {
    NavSystem* system = System();
    if (!system || crowdIndex_ < 0) return;
    dtCrowdAgent* ag = system->crowd()->getEditableAgent(crowdIndex_);
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->nvel, &v.x);
    dtVcopy(ag->dvel, &v.x);
}

void NavAgent::BeforeStep() {
    NavSystem& system = *System();
    dtCrowd& crowd = *system.crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    Vec3 p = transform().position();
    if (glm::length(p - lastWrittenPosition_) > 1e-4f) {
        // Placed by the game: start from there, on the same path.
        Vec3 nearest;
        if (!PutOnMesh(*ag, p, kWarpReach, nearest)) return;
        // A placed agent starts from rest.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        lastWrittenPosition_ = p;
        closest_ = kUnknownDistance;
        noProgressFor_ = 0.0f;
        if (wantsPath_ && !arrived_) crowd.requestMoveTarget(crowdIndex_, ag->targetRef, ag->targetPos);
    }
    if (speed != appliedSpeed_ || acceleration != appliedAcceleration_ || radius != appliedRadius_ ||
        height != appliedHeight_ || isStopped != appliedStopped_ || WantsSeparation() != appliedSeparation_) {
        dtCrowdAgentParams params{};
        FillParams(params);
        crowd.updateAgentParameters(crowdIndex_, &params);
    }
}

void NavAgent::Arrive() {
    NavSystem& system = *System();
    dtCrowdAgent* ag = system.crowd()->getEditableAgent(crowdIndex_);
    arrived_ = true;
    system.crowd()->resetMoveTarget(crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

void NavAgent::ApproachEnd(float d, float dt) {
    NavSystem& system = *System();
    dtCrowd& crowd = *system.crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    if (d <= std::max(stoppingDistance, kArrivalDistance)) {
        if (d <= kArrivalDistance) {
            ag->corridor.movePosition(ag->corridor.getTarget(), system.query(), crowd.getFilter(0));
            dtVcopy(ag->npos, ag->corridor.getPos());
            remaining_ = 0.0f;
        }
        Arrive();
        return;
    }
    // A halted agent is not trying to get there.
    if (isStopped || speed <= 0.0f || d < closest_ - kProgressStep) {
        closest_ = d;
        noProgressFor_ = 0.0f;
        return;
    }
    noProgressFor_ += dt;
    if (noProgressFor_ < kHeldOffSeconds) return;
    destination_ = FromDt(ag->npos);
    remaining_ = 0.0f;
    Arrive();
}

void NavAgent::AfterStep(float dt) {
    NavSystem& system = *System();
    dtCrowd& crowd = *system.crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);

    if (wantsPath_ && !arrived_) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // A partial path ends at the nearest reachable point, the corridor's target.
            destination_ = FromDt(ag->corridor.getTarget());
            Vec3 from = FromDt(ag->npos);
            float d = 0.0f;
            for (int i = 0; i < ag->ncorners; ++i) {
                Vec3 corner = FromDt(&ag->cornerVerts[i * 3]);
                d += glm::length(corner - from);
                from = corner;
            }
            bool endInSight = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            if (!endInSight) d += glm::length(destination_ - from);
            remaining_ = d;
            if (endInSight && d <= std::max(stoppingDistance, kHeldOffRange)) {
                ApproachEnd(d, dt);
            } else {
                closest_ = kUnknownDistance;
                noProgressFor_ = 0.0f;
            }
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            remaining_ = kUnknownDistance;
        }
    }

    lastWrittenPosition_ = FromDt(ag->npos);
    transform().SetPosition(lastWrittenPosition_);

    Vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
    if (updateRotation && glm::dot(v, v) > 1e-4f && dt > 0.0f) {
        float yaw = std::atan2(v.x, v.z) * math::kRad2Deg;
        Quat turned = math::RotateTowards(transform().rotation(), math::YawRotation(yaw), angularSpeed * dt);
        transform().SetRotation(turned);
    }
}

}  // namespace peekaboo
