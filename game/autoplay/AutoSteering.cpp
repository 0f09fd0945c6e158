/*
 * Pure ground-plane geometry and scoring for automatic play, with no state kept between calls.
 * Directions and points are flattened to X and Z, so height has no effect on distances, yaw or the
 * stick. Path helpers take a list of corners, and the flee choice works on distances the caller
 * has already measured.
 */
#include "game/autoplay/AutoSteering.h"

#include <cmath>
#include <limits>

namespace peekaboo {

namespace {

Vec2 Ground(const Vec3& v) {
    return Vec2(v.x, v.z);
}

float SegmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float lengthSqr = glm::dot(ab, ab);
    // A zero-length segment would divide by zero, so t stays 0 and the distance is taken to its
    // single point.
    const float t = lengthSqr > 0.0f ? math::Clamp01(glm::dot(p - a, ab) / lengthSqr) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

// Example: right (1, 0), a pitched forward whose ground part is (0, 0.5) and a wanted (1, 1) solve
// to (1, 2), which normalises to about (0.45, 0.89). The doubled y makes up for the shortened
// forward. Only the direction survives, so callers scale the result for a softer push.
Vec2 AutoSteering::StickFor(const Vec3& holderRight, const Vec3& holderForward, const Vec3& direction) {
    const Vec2 want = Ground(direction);
    if (glm::dot(want, want) < 1e-8f) return Vec2(0.0f);
    const Vec2 r = Ground(holderRight);
    const Vec2 f = Ground(holderForward);
    // Solve r * x + f * y = want (Cramer's rule).
    const float det = r.x * f.y - r.y * f.x;
    Vec2 stick(0.0f);
    if (std::fabs(det) > 1e-4f) {
        stick = Vec2((want.x * f.y - want.y * f.x) / det, (r.x * want.y - r.y * want.x) / det);
    } else if (glm::dot(r, r) > 1e-8f) {
        // Looking straight up or down: forward has no ground part, only right steers.
        stick = Vec2(glm::dot(want, r) / glm::dot(r, r), 0.0f);
    }
    const float length = glm::length(stick);
    return length > 1e-6f ? stick / length : Vec2(0.0f);
}

float AutoSteering::YawOf(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}

float AutoSteering::DistanceToPath(const Vec3& point, std::span<const Vec3> corners) {
    if (corners.empty()) return std::numeric_limits<float>::infinity();
    const Vec2 p = Ground(point);
    float best = glm::length(p - Ground(corners[0]));
    for (size_t i = 1; i < corners.size(); ++i) {
        best = std::min(best, SegmentDistance(p, Ground(corners[i - 1]), Ground(corners[i])));
    }
    return best;
}

float AutoSteering::PathLength(std::span<const Vec3> corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::length(Ground(corners[i]) - Ground(corners[i - 1]));
    return length;
}

// Distances are traded against each other: a hidden place 10 from the seeker and 8 from the player
// scores 10 - 2 + 3 = 11, an open one at 13 and 6 scores 11.5 and wins. If the first is the
// current choice it gets 12.5 and is kept. On a tie the lower index stays.
int AutoSteering::ChooseFleePoint(std::span<const FleeCandidate> candidates, int current,
                                  float dangerRadius) {
    int best = -1;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const FleeCandidate& c = candidates[i];
        if (!c.reachable) continue;
        float score = c.seekerDistance - kWalkCost * c.playerDistance;
        if (c.hidden) score += kHiddenBonus;
        if (c.pathClearance < dangerRadius) score -= kPathPenalty;
        if (static_cast<int>(i) == current) score += kKeepBonus;
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace peekaboo
