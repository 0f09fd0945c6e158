#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace peekaboo {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kEpsilon = 1e-5f;
const Vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

void CharacterMover::Capsule(const Vec3& centre, Vec3& p1, Vec3& p2) const {
    float r = std::max(radius, 1e-3f);
    float half = std::max(0.0f, std::max(height, 2.0f * r) * 0.5f - r);
    p1 = centre - kUp * half;
    p2 = centre + kUp * half;
}

int CharacterMover::SlideMove(Vec3& centre, Vec3 motion, float climbLimit) {
    PhysicsWorld& physics = World::Get().GetSystem<PhysicsWorld>();
    const float r = std::max(radius, 1e-3f);
    const float skin = std::max(skinWidth, 0.0f);
    const float walkable = std::cos(slopeLimit * math::kDeg2Rad);
    const Vec3 wanted = motion;
    Vec3 previousNormal(0.0f);
    int flags = kNone;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(motion);
        if (length < kEpsilon) break;
        Vec3 dir = motion / length;
        Vec3 p1, p2;
        Capsule(centre, p1, p2);
        RaycastHit hit;
        if (!physics.CapsuleCastNoSync(p1, p2, r, dir, length + skin, collisionMask, hit, &sceneObject())) {
            centre += motion;
            break;
        }
        float advance = std::clamp(hit.distance - skin, 0.0f, length);
        centre += dir * advance;
        flags |= kSides;
        Vec3 n = hit.normal;
        // Walls are walls all the way up: slide round them, never up them. A walkable normal
        // higher than a step is the rounded capsule on an edge, so a wall too.
        if (n.y < walkable || hit.point.y > climbLimit) {
            n.y = 0.0f;
            n = math::Normalized(n);
            if (glm::dot(n, n) < 0.5f) break;
        }
        Vec3 rest = motion - dir * advance;
        rest -= n * glm::dot(rest, n);
        // Wedged between two surfaces: only the crease between them is free.
        if (glm::dot(previousNormal, previousNormal) > 0.5f && glm::dot(rest, previousNormal) < 0.0f) {
            Vec3 crease = glm::cross(previousNormal, n);
            float creaseLength = glm::length(crease);
            if (creaseLength < kEpsilon) break;
            crease /= creaseLength;
            rest = crease * glm::dot(rest, crease);
        }
        // Never let a slide turn the character back the way it came.
        if (glm::dot(rest, wanted) <= 0.0f) break;
        previousNormal = n;
        motion = rest;
    }
    return flags;
}

bool CharacterMover::Walkable(const Vec3& centre, const Vec3& contact) {
    if (!std::isfinite(contact.y)) return true;
    // The contact normal of a rounded capsule on an edge says nothing about the surface; a thin
    // probe down the capsule's axis finds the face the character is standing over.
    PhysicsWorld& physics = World::Get().GetSystem<PhysicsWorld>();
    RaycastHit hit;
    float reach = centre.y - contact.y + 1.0f;
    if (!physics.CapsuleCastNoSync(centre, centre, 0.002f, -kUp, reach, collisionMask, hit, &sceneObject())) {
        return true;
    }
    return hit.normal.y >= std::cos(slopeLimit * math::kDeg2Rad) - kEpsilon;
}

int CharacterMover::MoveOnce(Vec3& centre, const Vec3& motion, float step, Vec3& landing) {
    PhysicsWorld& physics = World::Get().GetSystem<PhysicsWorld>();
    const float r = std::max(radius, 1e-3f);
    const float skin = std::max(skinWidth, 0.0f);
    const SceneObject* self = &sceneObject();
    const float foot = centre.y - std::max(height, 2.0f * r) * 0.5f;
    Vec3 horizontal(motion.x, 0.0f, motion.z);
    float rise = std::max(motion.y, 0.0f);
    float drop = std::max(-motion.y, 0.0f);
    int flags = kNone;
    Vec3 p1, p2;
    landing = Vec3(0.0f, -std::numeric_limits<float>::infinity(), 0.0f);

    // Up: the rise, plus the step height so low ledges pass under the capsule.
    float lift = 0.0f;
    if (rise + step > kEpsilon) {
        Capsule(centre, p1, p2);
        RaycastHit hit;
        lift = rise + step;
        if (physics.CapsuleCastNoSync(p1, p2, r, kUp, lift + skin, collisionMask, hit, self)) {
            lift = std::clamp(hit.distance - skin, 0.0f, lift);
            if (rise > 0.0f) flags |= kAbove;
        }
        centre.y += lift;
    }
    float stepped = std::min(lift, step);

    if (glm::length(horizontal) > kEpsilon) flags |= SlideMove(centre, horizontal, foot + step);

    // Down: undo the step and fall, landing on whatever is below.
    float fall = stepped + drop;
    if (fall > kEpsilon) {
        Capsule(centre, p1, p2);
        RaycastHit hit;
        if (physics.CapsuleCastNoSync(p1, p2, r, -kUp, fall + skin, collisionMask, hit, self)) {
            centre.y -= std::clamp(hit.distance - skin, 0.0f, fall);
            if (hit.normal.y > kEpsilon) flags |= kBelow;
            landing = hit.point;
        } else {
            centre.y -= fall;
        }
    }
    return flags;
}

int CharacterMover::Move(const Vec3& motion) {
    PhysicsWorld& physics = World::Get().GetSystem<PhysicsWorld>();
    physics.SyncTransforms();
    Transform& t = transform();
    const Vec3 start = t.position();
    Vec3 centre = start + center;
    const float r = std::max(radius, 1e-3f);
    const SceneObject* self = &sceneObject();
    int flags = kNone;
    Vec3 p1, p2, correction;

    // Something may have moved into us since the last move.
    Capsule(centre, p1, p2);
    if (physics.ComputeCapsulePenetrationNoSync(p1, p2, r, collisionMask, self, correction))
        centre += correction;

    if (glm::length(motion) >= minMoveDistance) {
        bool walking = glm::length(Vec3(motion.x, 0.0f, motion.z)) > kEpsilon;
        float step = walking && grounded_ ? std::max(stepOffset, 0.0f) : 0.0f;
        const Vec3 before = centre;
        const float foot = centre.y - std::max(height, 2.0f * r) * 0.5f;
        Vec3 landing(0.0f);
        flags = MoveOnce(centre, motion, step, landing);
        // Landed higher than a step (on the edge of a ledge): walk that frame again without one.
        // Landed on a slope too steep to walk: stepping must not climb what walking cannot.
        if (step > 0.0f && (landing.y > foot + step + kEpsilon || !Walkable(centre, landing))) {
            centre = before;
            flags = MoveOnce(centre, motion, 0.0f, landing);
        }
    } else {
        // Too small to move (a paused frame): it stands where it stood, on what it stood on.
        flags = flags_ & kBelow;
    }

    // Whatever the sweeps missed (a corner, a tight squeeze), never end inside anything.
    Capsule(centre, p1, p2);
    if (physics.ComputeCapsulePenetrationNoSync(p1, p2, r, collisionMask, self, correction)) {
        centre += correction;
        if (correction.y > kEpsilon) flags |= kBelow;
    }

    const Vec3 end = centre - center;
    t.SetPosition(end);
    flags_ = flags;
    grounded_ = (flags & kBelow) != 0;
    velocity_ = Time::deltaTime > 0.0f ? (end - start) / Time::deltaTime : Vec3(0.0f);
    return flags;
}

bool CharacterMover::SimpleMove(const Vec3& velocity) {
    PhysicsWorld& physics = World::Get().GetSystem<PhysicsWorld>();
    float dt = Time::deltaTime;
    // Grounded, gravity only presses the character onto the floor; falling, it accumulates.
    if (grounded_) fallSpeed_ = 0.0f;
    fallSpeed_ += physics.gravity.y * dt;
    Move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
    return grounded_;
}

}  // namespace peekaboo
