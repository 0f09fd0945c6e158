#pragma once

namespace peekaboo {

class Scene;

// The first scene of a run, laid out as the editor would: the save handler, the ad manager and the
// app-open ad manager under a parent object that survives scene loads, and the analytics
// controller with the milestone counter, and the game's name on screen. The start-up ads lead on
// to the game scene.
class SplashScene {
  public:
    // The game's name, shown while the splash is up.
    static constexpr const char* kTitle = "PEEKABOO";

    static void Build(Scene& scene);
};

}  // namespace peekaboo
