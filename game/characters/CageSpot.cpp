#include "game/characters/CageSpot.h"

#include <cmath>
#include <limits>

#include "engine/navigation/NavMesh.h"

namespace peekaboo {

namespace {

constexpr int kRingSamples = 32;
// A little outside the keep-out circle, where a character walking round the cage passes: a gap
// narrower than this (two cells of the navigation data) is no way through.
constexpr float kRingMargin = 0.3f;
// The walkable ground keeps this far from walls (a character's radius).
constexpr float kWallMargin = 0.6f;
constexpr float kShiftStep = 0.25f;
constexpr int kShiftDirections = 16;
// A ring point further than this many ring radii by the ground lies beyond a wall.
constexpr float kShortWalk = 1.6f;

// Ground a character can stand on near `p`, outside the keep-out circle round `centre`, and a
// short walk from it (not round a wall). Near rather than at: a ring point may fall in the margin
// the walkable ground keeps from a wall, just short of the far side of a doorway.
bool OpenGround(const Vec3& centre, const Vec3& p, float ring) {
    NavMeshHit on;
    if (!NavMesh::SamplePosition(p, on, kWallMargin)) return false;
    const Vec3 d = on.position - centre;
    if (glm::length(Vec2(d.x, d.z)) < CageSpot::kKeepOut + kRingMargin - 0.1f) return false;
    NavMeshPath path;
    if (!NavMesh::CalculatePath(centre, on.position, path) || !path.complete || path.corners.empty())
        return false;
    float length = 0.0f;
    for (size_t i = 0; i + 1 < path.corners.size(); ++i)
        length += glm::length(path.corners[i + 1] - path.corners[i]);
    return length < kShortWalk * ring;
}

Vec3 Around(const Vec3& centre, int index, int count, float radius) {
    const float a = 2.0f * math::kPi * float(index) / float(count);
    return centre + Vec3(std::sin(a), 0.0f, std::cos(a)) * radius;
}

}  // namespace

bool CageSpot::ClosesPassage(const Vec3& centre) {
    const float ring = kKeepOut + kRingMargin;
    bool first = false;
    bool previous = false;
    int pieces = 0;
    for (int i = 0; i < kRingSamples; ++i) {
        const bool open = OpenGround(centre, Around(centre, i, kRingSamples, ring), ring);
        if (i == 0) first = open;
        if (open && (i == 0 || !previous)) ++pieces;
        previous = open;
    }
    // The ring closes on itself: a piece running over the start was counted twice.
    if (pieces > 1 && first && previous) --pieces;
    return pieces > 1;
}

Vec3 CageSpot::Settle(const Vec3& caughtAt) {
    if (!ClosesPassage(caughtAt)) return caughtAt;
    for (float shift = kShiftStep; shift <= kMaxShift + 1e-3f; shift += kShiftStep) {
        float best = std::numeric_limits<float>::infinity();
        Vec3 chosen = caughtAt;
        for (int i = 0; i < kShiftDirections; ++i) {
            NavMeshHit on;
            if (!NavMesh::SamplePosition(Around(caughtAt, i, kShiftDirections, shift), on, 0.2f)) continue;
            NavMeshHit wall;
            if (NavMesh::Raycast(caughtAt, on.position, wall) || ClosesPassage(on.position)) continue;
            const float d = glm::length(on.position - caughtAt);
            if (d < best) {
                best = d;
                chosen = on.position;
            }
        }
        if (std::isfinite(best)) return chosen;
    }
    return caughtAt;
}

}  // namespace peekaboo
