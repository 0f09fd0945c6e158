#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Keeps its object lying level just above its parent's feet, whatever the parent's pitch and
// roll: the view marking on the floor follows the seeker round but never tilts up off the floor
// when the seeker looks up, nor sinks into it when it looks down.
class FlatOnFloor : public Component {
  public:
    // Above the parent's position.
    float height = 0.01f;

    void LateUpdate() override;
};

}  // namespace peekaboo
