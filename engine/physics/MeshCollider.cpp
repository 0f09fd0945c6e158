/*
 * Describes the mesh by raw pointer; ownership stays with the mesh field.
 */
#include "engine/physics/MeshCollider.h"

namespace peekaboo {

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh.value().get();
    return s;
}

}  // namespace peekaboo
