#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// The view the player sees the match through, as the characters know it: its object's yaw is the
// way the player faces, and it plays the lose sequence when the player's hider is caught. The
// match camera rig is one; the characters never need more of it.
class PlayerCamera : public Component {
  public:
    virtual void OnLose() = 0;
};

}  // namespace peekaboo
