#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SplashScene.h"

namespace peekaboo {

void RegisterGameScenes() {
    SceneManager::Register(0, "Splash", SplashScene::Build);
    SceneManager::Register(GameScene::kBuildIndex, GameScene::kName, GameScene::Build);
}

}  // namespace peekaboo
