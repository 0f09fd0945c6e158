#pragma once

#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMesh.h"

namespace peekaboo {

// Walks a character along navigation path corners towards a goal that may move: the path is
// planned again when the goal has moved or a while has passed (a shove or a slide along a wall
// puts the walker off its line). The path's storage is kept, so replanning allocates nothing
// once it has grown to the level's longest path.
class PathFollower {
  public:
    static constexpr float kReplanSeconds = 0.5f;
    static constexpr float kReplanDistance = 0.75f;
    // A corner this close counts as passed.
    static constexpr float kCornerReach = 0.3f;

    // Once a frame, before Heading.
    void Update(const Vec3& from, const Vec3& goal, float dt);
    // Where to walk now, on the ground and not normalised: to the next corner, or straight at the
    // goal when there is no path.
    Vec3 Heading(const Vec3& from);
    void Reset();

    const NavMeshPath& path() const { return path_; }
    bool planned() const { return planned_; }

  private:
    NavMeshPath path_;
    Vec3 goal_{0.0f};
    float sincePlan_ = 0.0f;
    size_t corner_ = 1;
    bool planned_ = false;
    bool hasGoal_ = false;
};

}  // namespace peekaboo
