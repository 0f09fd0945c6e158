#pragma once

namespace peekaboo {

// The game's scenes by build index and name: the one place either is written.
struct SceneIds {
    static constexpr int kSplash = 0;
    static constexpr const char* kSplashName = "Splash";
    static constexpr int kGame = 1;
    static constexpr const char* kGameName = "Game";
};

}  // namespace peekaboo
