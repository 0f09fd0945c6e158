#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadResult.h"
#include "engine/core/RunState.h"

namespace peekaboo {

// The one reader of the game's packaged files (levels, skins, shaders, the font, settings). Names
// are relative to the assets folder ("levels/index.json") and every read goes through SDL's RWops,
// so on Android the same names open the files packed into the APK.
//
// On the desktop the folder is looked for beside the executable ("assets", then
// "../share/peekaboo/assets" for an installed build). Only a program started from its own build
// tree also falls back to the source tree's folder, so an installed copy never depends on it.
class Assets {
  public:
    // Reads a whole file of at most `maxBytes`; a larger one is refused from its size before any of
    // it is read. The error says which: the name refused, the file missing, unreadable or too large.
    static ReadResult<std::string> ReadText(std::string_view relative, size_t maxBytes);
    static bool Exists(std::string_view relative);

    // Names stay inside the assets folder: not empty, not absolute, no "..".
    static bool IsValidName(std::string_view relative);

    // The folders tried in order; an empty root means SDL's own relative lookup (Android's APK).
    static const std::vector<std::string>& Roots();
    // Tests read their own small asset folders.
    static void SetRoots(std::vector<std::string> roots);
    static void UseDefaultRoots();
};

// A test that reads its own asset folder leaves no trace in the next run.
inline const RunState::Entry kAssetsRunState{"Assets roots", [] { Assets::UseDefaultRoots(); }};

}  // namespace peekaboo
