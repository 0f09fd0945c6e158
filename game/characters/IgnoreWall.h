#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// A power-up a level may carry; it has no effect yet.
class IgnoreWall : public Component {
  public:
    float duration = 0.0f;

    void ApplyToTarget() {}
};

}  // namespace peekaboo
