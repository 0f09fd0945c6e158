/*
 * Reports whether the splash is active with no load pending, and starts loading the game scene
 * only in that state.
 */
#include "game/ads/SplashExit.h"

#include "engine/core/SceneManager.h"
#include "game/data/SceneIds.h"

namespace peekaboo {

bool SplashExit::InSplash() {
    return SceneManager::ActiveSceneName() == SceneIds::kSplashName && !SceneManager::HasPendingLoad();
}

bool SplashExit::LoadGameScene() {
    if (!InSplash()) return false;
    SceneManager::LoadScene(SceneIds::kGame);
    return true;
}

}  // namespace peekaboo
