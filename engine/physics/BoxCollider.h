/*
 * A box collider whose size starts at one on each axis.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace peekaboo {

class BoxCollider : public Collider {
  public:
    ColliderField<Vec3> size{Vec3(1.0f)};

    ColliderShape Shape() const override;
};

}  // namespace peekaboo
