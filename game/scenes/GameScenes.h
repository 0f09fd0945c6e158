#pragma once

namespace peekaboo {

// Registers the game's scenes by build index: 0 "Splash", 1 the game scene.
void RegisterGameScenes();

}  // namespace peekaboo
