#pragma once

#include "engine/platform/Window.h"

namespace peekaboo {

class Engine;

// Puts a running engine on screen: opens the window, which the engine then owns and pumps before
// every frame, and gives the current world's render system a GLES device drawing into it.
class GameWindow {
  public:
    // False, with the reason in the log, when no window can be had; the engine then stays headless.
    static bool Attach(Engine& engine, const WindowConfig& config = {});
};

}  // namespace peekaboo
