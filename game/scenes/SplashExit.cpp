/*
 * Starts the move from the splash to the game scene, answering false when another scene is active
 * or a load is already pending.
 */
#include "game/scenes/SplashExit.h"

#include "engine/core/SceneManager.h"

namespace peekaboo {

bool SplashExit::InSplash() {
    return SceneManager::ActiveSceneName() == kSplashName && !SceneManager::HasPendingLoad();
}

bool SplashExit::LoadGameScene() {
    if (!InSplash()) return false;
    SceneManager::LoadScene(kGameScene);
    return true;
}

}  // namespace peekaboo
