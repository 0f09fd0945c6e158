#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Common base of the hider and the seeker: who drives it and whether its match is running.
class Character : public Component {
  public:
    // Driven by the player rather than the computer; set by the match controller.
    bool isPlayer = false;
    // The character's match is running; managed by Hider and Seeker themselves.
    bool isPlaying = false;
};

}  // namespace peekaboo
