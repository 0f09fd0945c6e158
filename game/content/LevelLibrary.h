#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadResult.h"
#include "game/content/LevelFile.h"

namespace peekaboo {

// The level files of the game, in level order.
class LevelLibrary {
  public:
    // Far beyond the game's own list; an index past them is refused whole.
    static constexpr size_t kMaxLevels = 500;
    static constexpr size_t kMaxIndexBytes = 64 * 1024;

    // The file names an index lists, in its order. An entry that is not a plain name inside the
    // folder is logged and left out; a text that is not an index is refused whole.
    static ReadResult<std::vector<std::string>> ParseIndex(std::string_view text);
    // The levels an asset folder's "index.json" lists ({"levels": ["level01.json", ...]}), in its
    // order. A file that cannot be read, does not parse or breaks a rule is logged as an error with
    // its name and the reason and left out; the rest load. A file listed more than once is read once.
    static std::vector<LevelFile> LoadFolder(const std::string& folder);
    // The shipped levels, the asset folder "levels".
    static std::string DefaultFolder();
    // The levels' navigation data baked by the build, the asset folder "navmesh" (in a build tree,
    // the folder the baker wrote).
    static std::string BakedNavMeshAssets() { return "navmesh"; }
};

}  // namespace peekaboo
