#include "game/scenes/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/data/SerializeEventHandler.h"

namespace peekaboo {

namespace {

void BuildSplash(Scene& scene) {
    SceneObject& saver = scene.CreateObject("SerializeEventHandler");
    saver.AddComponent<SerializeEventHandler>();
}

void BuildGame(Scene&) { Log::Info("The game scene is not built yet"); }

}  // namespace

void RegisterGameScenes() {
    SceneManager::Register(0, "Splash", BuildSplash);
    SceneManager::Register(1, "Game", BuildGame);
}

}  // namespace peekaboo
