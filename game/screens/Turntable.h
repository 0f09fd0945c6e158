#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Turns its object slowly about the vertical axis: a model on show.
class Turntable : public Component {
  public:
    float degreesPerSecond = 30.0f;
    float yaw = 0.0f;

    void Update() override;
};

}  // namespace peekaboo
