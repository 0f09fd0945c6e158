#pragma once

#include "engine/physics/Collider.h"

namespace peekaboo {

// A capsule along one local axis; `height` runs end to end and is never less than 2 * radius.
class CapsuleCollider : public Collider {
  public:
    ColliderField<float> radius{0.5f};
    ColliderField<float> height{2.0f};
    ColliderField<int> direction{1};  // 0 X, 1 Y, 2 Z

    ColliderShape Shape() const override;
};

}  // namespace peekaboo
