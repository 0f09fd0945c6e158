#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

// Where the camera waits on the start screen: high behind the arena, looking down on it, far
// enough back that an arena of the given size fits the portrait view, with the characters' spawn
// placed in the band of the screen that the title above and the mode buttons below leave free.
class StartFraming {
  public:
    static constexpr float kPitch = 42.0f;
    // The spawn's height on the screen, from the bottom (0) to the top (1).
    static constexpr float kSpawnScreenHeight = 0.6f;

    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // `arenaRadius` is half the arena's widest side; `fieldOfView` the camera's vertical angle in
    // degrees and `aspect` the view's width over its height.
    static Pose For(const Vec3& spawn, float arenaRadius, float fieldOfView, float aspect);
};

}  // namespace peekaboo
