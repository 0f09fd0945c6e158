/*
 * Hands the scene manager a build index, a name and a build function for the splash and the game
 * scene, passing the functions without calling them.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/data/SceneIds.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SplashScene.h"

namespace peekaboo {

void RegisterGameScenes() {
    SceneManager::Register(SceneIds::kSplash, SceneIds::kSplashName, SplashScene::Build);
    SceneManager::Register(SceneIds::kGame, SceneIds::kGameName, GameScene::Build);
}

}  // namespace peekaboo
