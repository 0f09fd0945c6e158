#pragma once

#include <span>

#include "engine/math/MathUtil.h"

namespace peekaboo {

// The arithmetic of the computer's thumbs: which stick vector walks a character in a world
// direction under the current camera, and which place a fleeing hider should run to.
class AutoSteering {
  public:
    // The stick vector (length 1, or zero) that makes the player's movement walk along the
    // horizontal part of `direction`, given the camera holder's right and forward vectors. The
    // movement moves by right * x + forward * y flattened onto the ground, so this solves that
    // for (x, y); a pitched view shortens forward's ground part and is made up for.
    static Vec2 StickFor(const Vec3& holderRight, const Vec3& holderForward, const Vec3& direction);

    // Yaw in degrees of a direction on the ground: 0 along +Z, growing towards +X.
    static float YawOf(const Vec3& direction);

    // Ground distance from `point` to the polyline through `corners` (to the single corner when
    // there is one; infinite when there is none).
    static float DistanceToPath(const Vec3& point, std::span<const Vec3> corners);
    static float PathLength(std::span<const Vec3> corners);

    // One place a hunted hider could run to, measured by the caller.
    struct FleeCandidate {
        // Walking distance from the seeker, and along the hider's own path to it.
        float seekerDistance = 0.0f;
        float playerDistance = 0.0f;
        // How close the hider's path there passes by the seeker.
        float pathClearance = 0.0f;
        // Out of the seeker's line of sight (a wall or door in between).
        bool hidden = false;
        bool reachable = true;
    };

    // A path that passes closer than `dangerRadius` to the seeker is as good as a catch.
    static constexpr float kPathPenalty = 50.0f;
    // Worth this much distance from the seeker: being behind a wall, and staying with the current
    // choice (so two nearly equal places do not make the hider dither between them).
    static constexpr float kHiddenBonus = 3.0f;
    static constexpr float kKeepBonus = 1.5f;
    // Every unit to walk costs this much: far places take long to reach and the walk is exposed.
    static constexpr float kWalkCost = 0.25f;

    // The index of the best candidate, or -1 when none is reachable. `current` (or -1) is the
    // place chosen last time.
    static int ChooseFleePoint(std::span<const FleeCandidate> candidates, int current, float dangerRadius);
};

}  // namespace peekaboo
