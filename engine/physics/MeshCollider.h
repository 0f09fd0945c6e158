#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace peekaboo {

// Static level geometry as triangles, in the object's local space. Never a trigger; the mesh is
// shared and must not change while the collider is enabled.
class MeshCollider : public Collider {
  public:
    ColliderField<std::shared_ptr<const CollisionMesh>> mesh;

    ColliderShape Shape() const override;
};

}  // namespace peekaboo
