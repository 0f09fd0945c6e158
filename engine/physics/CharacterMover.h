#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/LayerMask.h"

namespace peekaboo {

// The capsule character controller. The capsule stands upright in world space around
// position + center (center is not turned with the object, so a pitched view does not move the
// body); `height` runs end to end and is never less than 2 * radius. The object's scale does not
// size it. It slides along non-trigger
// colliders and is never left inside one, keeping `skinWidth` of air between it and what it
// touches.
class CharacterMover : public Component {
  public:
    enum CollisionFlags { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
    float stepOffset = 0.3f;   // ledges up to this height are stepped onto
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;
    int collisionMask = LayerMask::kEverything;

    // A direct displacement this frame; returns the CollisionFlags touched.
    int Move(const Vec3& motion);
    // Walks at a horizontal velocity (units per second; y is ignored) for this frame's time and
    // falls under gravity. Returns isGrounded.
    bool SimpleMove(const Vec3& velocity);

    bool isGrounded() const { return grounded_; }
    // What the last move actually did, per second.
    const Vec3& velocity() const { return velocity_; }
    int collisionFlags() const { return flags_; }

  private:
    void Capsule(const Vec3& centre, Vec3& p1, Vec3& p2) const;
    // Sweeps along `motion`, sliding on what it hits (walkable slopes touched below climbLimit are
    // climbed); returns the flags touched.
    int SlideMove(Vec3& centre, Vec3 motion, float climbLimit);
    // Up (rise and step), across, down; `landing` is where it touched down (y -infinity: in the air).
    int MoveOnce(Vec3& centre, const Vec3& motion, float step, Vec3& landing);
    // Whether the surface under a contact point is flat enough to walk on.
    bool Walkable(const Vec3& centre, const Vec3& contact);

    bool grounded_ = false;
    int flags_ = kNone;
    float fallSpeed_ = 0.0f;
    Vec3 velocity_{0.0f};
};

}  // namespace peekaboo
