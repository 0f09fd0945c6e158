#pragma once

#include <filesystem>
#include <vector>

#include "game/content/LevelFile.h"

namespace peekaboo {

// The level files of the game, in level order.
class LevelLibrary {
  public:
    // Every *.json file in the folder, in file-name order. A file that cannot be read, does not parse
    // or breaks a rule is logged as an error with its name and the reason and left out; the rest load.
    static std::vector<LevelFile> LoadFolder(const std::filesystem::path& folder);
    // The shipped levels, assets/levels.
    static std::filesystem::path DefaultFolder();
    // Where the build's baker leaves the levels' navigation data, one "<level file name>.nav" a
    // level; empty when this build has none.
    static std::filesystem::path BakedNavMeshFolder();
};

}  // namespace peekaboo
