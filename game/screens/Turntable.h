#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Turns its object slowly about the vertical axis: a model on show.
class Turntable : public Component {
  public:
    float degreesPerSecond = 30.0f;
    // Where the turn starts: a three-quarter view shows face and side at once.
    float yaw = 200.0f;

    void Update() override;
};

}  // namespace peekaboo
