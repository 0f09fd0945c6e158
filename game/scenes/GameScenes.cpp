#include "game/scenes/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/SplashScene.h"

namespace peekaboo {

namespace {

void BuildGame(Scene&) {
    Log::Info("The game scene is not built yet");
}

}  // namespace

void RegisterGameScenes() {
    SceneManager::Register(0, "Splash", SplashScene::Build);
    SceneManager::Register(1, "Game", BuildGame);
}

}  // namespace peekaboo
