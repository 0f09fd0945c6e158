#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace peekaboo {

// Finds the game's data files: the folder "assets" beside the executable (an installed or copied
// build), then the source tree's (a development build run from anywhere).
class Assets {
  public:
    // The full path of `relative` (e.g. "settings.json") in the first assets folder that holds it.
    static std::optional<std::string> Find(std::string_view relative);
    // Reads a whole file found by Find; nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace peekaboo
