#include "game/scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/PushEventController.h"
#include "game/analytics/TrackerController.h"
#include "game/data/SerializeEventHandler.h"
#include "game/scenes/GameAudio.h"

namespace peekaboo {

void SplashScene::Build(Scene& scene) {
    // The game's pace from the first frame (the match controller sets the same again), so that a
    // run measured in real time counts the splash's seconds as a phone would.
    Time::targetFrameRate = 50;
    // The last applied remote values are in force from the first frame, before this run's fetch.
    RemoteConfigControl::LoadCachedData();

    scene.CreateObject("SerializeEventHandler").AddComponent<SerializeEventHandler>();

    SceneObject& ads = scene.CreateObject("Ads");
    scene.CreateObject("AdManager", &ads).AddComponent<AdManager>().audioMixer = GameAudio::Mixer();
    // The second ad SDK rides on the same surviving parent: its banner stays up for the whole run.
    scene.CreateObject("AppOpenAdManager", &ads).AddComponent<AppOpenAdManager>().loadAdInSplash = true;

    // The milestone counter rides on the controller's object, which lives for the whole run, so
    // its ten seconds are counted across the move to the game scene.
    SceneObject& analytics = scene.CreateObject("TrackerController");
    analytics.AddComponent<TrackerController>();
    analytics.AddComponent<PushEventController>();
}

}  // namespace peekaboo
