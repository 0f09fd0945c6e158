#pragma once

#include "engine/physics/Collider.h"

namespace peekaboo {

class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};

    ColliderShape Shape() const override;
};

}  // namespace peekaboo
