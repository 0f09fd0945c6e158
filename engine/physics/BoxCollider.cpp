/*
 * Builds a box shape from the collider's current centre and size.
 */
#include "engine/physics/BoxCollider.h"

namespace peekaboo {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace peekaboo
