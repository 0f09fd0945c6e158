#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace peekaboo {

// A Bullet shape with what it points into (a mesh's triangles and their index array).
struct CollisionShapeParts {
    CollisionShapeParts();
    ~CollisionShapeParts();
    CollisionShapeParts(CollisionShapeParts&&) noexcept;
    CollisionShapeParts& operator=(CollisionShapeParts&&) noexcept;

    std::unique_ptr<btCollisionShape> shape;  // null when the description gives nothing solid
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::shared_ptr<const CollisionMesh> mesh;
};

// Makes the collision world's shapes from collider descriptions, sized by the object's scale.
class CollisionShapeFactory {
  public:
    // `mesh` is the triangle data of a mesh description; `owner` names the object in errors.
    static CollisionShapeParts Build(const ColliderShape& desc, const Vec3& scale,
                                     std::shared_ptr<const CollisionMesh> mesh, const std::string& owner);
};

}  // namespace peekaboo
