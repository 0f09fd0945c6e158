#include "game/scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/PushEventController.h"
#include "game/analytics/TrackerController.h"
#include "game/data/SerializeEventHandler.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

// What the player sees while the services start: the game's name on its colours.
void BuildTitle(Scene& scene) {
    using T = UiTheme;
    Camera& camera = scene.CreateObject("SplashCamera").AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = T::kCard;
    camera.cullingMask = 0;
    SceneObject& canvas = scene.CreateObject("SplashCanvas");
    canvas.AddComponent<Canvas>();
    UiFactory::Backdrop(canvas, "SplashBackdrop", T::kCard);
    UiFactory::Text(canvas, {.name = "splash.title",
                             .position = {0.0f, 120.0f},
                             .size = {1000.0f, 240.0f},
                             .text = SplashScene::kTitle,
                             .fontSize = 170.0f,
                             .color = T::kGold,
                             .bold = true});
    UiFactory::Text(canvas, {.name = "splash.subtitle",
                             .position = {0.0f, -60.0f},
                             .size = {1000.0f, 100.0f},
                             .text = "hide and seek",
                             .fontSize = 64.0f,
                             .color = T::kDimText});
}

}  // namespace

void SplashScene::Build(Scene& scene) {
    // The last applied remote values are in force from the first frame, before this run's fetch.
    RemoteConfigControl::LoadCachedData();

    BuildTitle(scene);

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
