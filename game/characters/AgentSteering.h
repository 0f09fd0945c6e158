#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavAgent.h"

namespace peekaboo::steering {

// The computer drivers turn their characters themselves rather than leave it to the agent, so the
// turn is quick and the same for the seeker and the hiders.
inline constexpr float kFaceVelocityRate = 25.0f;
inline constexpr float kStoppedSpeedSqr = 0.01f;
// Slower than this an agent is standing: what is left of its velocity is the crowd nudging it
// (held against a cage or a wall), and its direction flickers from frame to frame.
inline constexpr float kFacingSpeed = 0.05f;

// Turns towards the agent's velocity by the fraction dt * 25 of the way; a standing agent keeps
// its heading.
inline void FaceVelocity(Transform& transform, const Vec3& velocity, float dt) {
    if (velocity.x * velocity.x + velocity.z * velocity.z < kFacingSpeed * kFacingSpeed) return;
    const Vec3 n = glm::normalize(velocity);
    const float yaw = 90.0f - std::atan2(n.z, n.x) * math::kRad2Deg;
    const float t = std::min(1.0f, dt * kFaceVelocityRate);
    transform.SetRotation(glm::slerp(transform.rotation(), math::YawRotation(yaw), t));
}

// The agent has planned, is within its stopping distance (plus `tolerance`) and stands still or
// has no path left.
inline bool HasArrived(const NavAgent& agent, float tolerance) {
    if (agent.pathPending()) return false;
    if (!(agent.remainingDistance() <= agent.stoppingDistance + tolerance)) return false;
    const Vec3 v = agent.velocity();
    return !agent.hasPath() || glm::dot(v, v) <= kStoppedSpeedSqr;
}

// Tells a driver that its walker has stood on one spot for a while although it means to walk:
// held up on the way (another walker in a doorway, a cage across the path), so the driver can
// give up on that destination and go on with its round.
class StallWatch {
  public:
    static constexpr float kStallSeconds = 1.5f;
    static constexpr float kStillRadius = 0.05f;

    // Each frame of the walk; true once the walker has stood still for kStallSeconds.
    bool Stalled(const Vec3& position, float dt) {
        const Vec3 d = position - anchor_;
        if (!watching_ || d.x * d.x + d.z * d.z > kStillRadius * kStillRadius) {
            watching_ = true;
            anchor_ = position;
            stillFor_ = 0.0f;
            return false;
        }
        stillFor_ += dt;
        return stillFor_ >= kStallSeconds;
    }
    // A new walk, or no walk: start afresh.
    void Reset() { watching_ = false; }

  private:
    Vec3 anchor_{0.0f};
    float stillFor_ = 0.0f;
    bool watching_ = false;
};

}  // namespace peekaboo::steering
