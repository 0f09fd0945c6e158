/*
 * Plans a path to a goal and turns it into a walking direction. Update decides when to plan, and
 * Heading moves along the corners of the stored path as the walker reaches them. Distances and
 * headings ignore height, so a slope neither triggers a new plan nor holds a corner back.
 */
#include "game/autoplay/PathFollower.h"

namespace peekaboo {

namespace {

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

}  // namespace

void PathFollower::Update(const Vec3& from, const Vec3& goal, float dt) {
    sincePlan_ += dt;
    const bool moved = !hasGoal_ || math::Distance(Flat(goal), Flat(goal_)) > kReplanDistance;
    if (!moved && sincePlan_ < kReplanSeconds) return;
    goal_ = goal;
    hasGoal_ = true;
    sincePlan_ = 0.0f;
    // Heading begins at corner 1, so a path with fewer than two corners counts as no plan. A
    // failed plan is tried again on the same terms as a good one, not every frame.
    planned_ = NavMesh::CalculatePath(from, goal, path_) && path_.corners.size() >= 2;
    corner_ = 1;
}

Vec3 PathFollower::Heading(const Vec3& from) {
    if (!planned_) return Flat(goal_ - from);
    const size_t last = path_.corners.size() - 1;
    while (corner_ < last && math::Distance(Flat(path_.corners[corner_]), Flat(from)) < kCornerReach)
        ++corner_;
    // A partial path ends short of the goal; from its end the goal is walked at straight.
    if (corner_ == last && !path_.complete &&
        math::Distance(Flat(path_.corners[last]), Flat(from)) < kCornerReach)
        return Flat(goal_ - from);
    return Flat(path_.corners[corner_] - from);
}

void PathFollower::Reset() {
    path_.corners.clear();
    planned_ = false;
    hasGoal_ = false;
    sincePlan_ = 0.0f;
    corner_ = 1;
}

}  // namespace peekaboo
