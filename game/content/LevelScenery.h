#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "game/content/LevelFile.h"

namespace peekaboo {

class Mesh;

// What lies outside a level's walls, so each arena is somewhere: the ground running off to the
// horizon, and round it trees, neighbours' roofs or towers, after the level's theme. Decoration
// only (no collider, no navigation), placed by a fixed rule so every run builds the same view.
class LevelScenery {
  public:
    enum class Kind { Trees, Pines, Roofs, Towers, Blocks };

    // The ground and the ring of scenery, as one vertex-coloured mesh.
    static std::shared_ptr<Mesh> BuildMesh(const LevelFile& level);
    // The ground's colour outside the walls.
    static Color GroundFor(const LevelFile& level);
};

}  // namespace peekaboo
