#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class VirtualJoystick;

// On a desktop the arrow keys and W, A, S, D push the on-screen stick as a thumb would: full throw
// towards the held keys (diagonals at length 1), let go when the last key comes up. A stick held by
// the mouse or a finger is left alone while no key is down.
class KeyboardStick : public EngineSystem {
  public:
    // Starts it in the current world.
    static void Install();

    SystemOrder Order() const override { return SystemOrder::KeyboardStick; }
    void EarlyUpdate() override;

  private:
    Ref<VirtualJoystick> pushed_;
};

}  // namespace peekaboo
