#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathUtil.h"
#include "game/content/LevelFile.h"

namespace peekaboo {

class LevelLayout;
class Mesh;

// One piece of furniture or garden of a level, on the plan: `at` its centre, `footprint` its size
// along its own axes, turned by `yaw` degrees. Blocking props are solids (colliders, navigation,
// sight); the others are decoration only: characters walk through or past them.
struct LevelProp {
    std::string kind;
    Vec2 at{0.0f};
    Vec2 footprint{1.0f};
    float yaw = 0.0f;
    float height = 1.0f;
    bool blocking = true;
    // Hung on an outer wall at this height (banners, torches, planks); 0 for props on the floor.
    float onWallAt = 0.0f;
};

// Dresses each level after its name from simple shapes. Props are placed by a fixed rule from the
// level's own plan, so every run builds the same arena: each one keeps clear of the spawn ring,
// the hiding points, the coins, the puddles and the doors, and a blocking one is kept only if the
// level still passes its check with it. A level whose name has no theme gets no props.
class LevelProps {
  public:
    static std::vector<LevelProp> Place(const LevelFile& level);
    // Every prop of the level as one vertex-coloured mesh; nullptr when there are none.
    static std::shared_ptr<Mesh> BuildMesh(const std::vector<LevelProp>& props);
};

}  // namespace peekaboo
