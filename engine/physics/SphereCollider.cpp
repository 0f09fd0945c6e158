/*
 * Packs the collider's centre and its own radius, both unscaled, into a shape description.
 */
#include "engine/physics/SphereCollider.h"

namespace peekaboo {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace peekaboo
