#pragma once

#include <string>
#include <vector>

#include "game/content/LevelFile.h"

namespace peekaboo {

// The level files of the game, in level order.
class LevelLibrary {
  public:
    // The levels an asset folder's "index.json" lists ({"levels": ["level01.json", ...]}), in its
    // order. A file that cannot be read, does not parse or breaks a rule is logged as an error with
    // its name and the reason and left out; the rest load.
    static std::vector<LevelFile> LoadFolder(const std::string& folder);
    // The shipped levels, the asset folder "levels".
    static std::string DefaultFolder();
    // The levels' navigation data baked by the build, the asset folder "navmesh" (in a build tree,
    // the folder the baker wrote).
    static std::string BakedNavMeshAssets() { return "navmesh"; }
};

}  // namespace peekaboo
