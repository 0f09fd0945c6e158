#pragma once

#include "game/data/SceneIds.h"

namespace peekaboo {

class Scene;

// The match scene (build index 1): the match controller, the roster, the camera with its rig and
// drag area, the screens, the booster, the seeker's view on the floor and the joystick, with every
// reference and tuning value an editor would set, set in GameScene.cpp.
class GameScene {
  public:
    static constexpr int kBuildIndex = SceneIds::kGame;
    static constexpr const char* kName = SceneIds::kGameName;

    static void Build(Scene& scene);
};

}  // namespace peekaboo
