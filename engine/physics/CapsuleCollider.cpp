/*
 * Builds a capsule shape from the collider's current centre, radius, height and direction,
 * unchanged.
 */
#include "engine/physics/CapsuleCollider.h"

namespace peekaboo {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace peekaboo
