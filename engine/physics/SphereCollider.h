#pragma once

#include "engine/physics/Collider.h"

namespace peekaboo {

// The radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    ColliderField<float> radius{0.5f};

    ColliderShape Shape() const override;
};

}  // namespace peekaboo
