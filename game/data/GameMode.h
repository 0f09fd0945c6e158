#pragma once

namespace peekaboo {

// Who the player is in a match: one of the hiders, or the seeker.
enum class GameMode : int { Hide = 0, Seek = 1 };

inline const char* GameModeName(GameMode mode) {
    return mode == GameMode::Seek ? "Seek" : "Hide";
}

}  // namespace peekaboo
