#include "game/scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/PushEventController.h"
#include "game/analytics/TrackerController.h"
#include "game/content/ProceduralMeshes.h"
#include "game/content/SkinLibrary.h"
#include "game/data/SerializeEventHandler.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

// The logo's characters under the name: a seeker with its hands over its eyes between two hiders
// grinning as they sneak off.
void BuildCharacters(Scene& scene) {
    const SkinLibrary skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
    auto lit = Material::Make("Lit");
    struct Figure {
        const SkinDescription* skin;
        float x;
        float yaw;
        ProceduralMeshes::Face face;
    };
    const SkinDescription* hiderA = skins.hiders.empty() ? nullptr : &skins.hiders[0];
    const SkinDescription* hiderB = skins.hiders.size() > 1 ? &skins.hiders[1] : hiderA;
    const SkinDescription* seeker = skins.seekers.empty() ? nullptr : &skins.seekers[0];
    const Figure figures[] = {{hiderA, -1.7f, 150.0f, ProceduralMeshes::Face::Cheer},
                              {seeker, 0.0f, 180.0f, ProceduralMeshes::Face::Calm},
                              {hiderB, 1.7f, 215.0f, ProceduralMeshes::Face::Scared}};
    for (const Figure& f : figures) {
        if (!f.skin) continue;
        SceneObject& model = scene.CreateObject("SplashFigure");
        model.transform().SetPositionAndRotation(Vec3(f.x, 0.0f, 0.0f), math::YawRotation(f.yaw));
        model.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::CharacterBody(*f.skin);
        model.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
        SceneObject& face = scene.CreateObject("Face", &model);
        face.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::CharacterFace(*f.skin, f.face);
        face.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
    }
    SceneObject& floor = scene.CreateObject("SplashFloor");
    floor.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::Disc(3.2f, 40);
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Make("Unlit", UiTheme::kCardInset));
}

// What the player sees while the services start: the game's name on its colours, its characters
// beneath.
void BuildTitle(Scene& scene) {
    using T = UiTheme;
    SceneObject& cameraObject = scene.CreateObject("SplashCamera");
    // Above and before the figures, looking a little down: they stand in the lower half.
    cameraObject.transform().SetPositionAndRotation(Vec3(0.0f, 3.4f, -7.5f), math::Euler(8.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = T::kCard;
    camera.fieldOfView = 50.0f;
    camera.useFog = false;
    BuildCharacters(scene);
    SceneObject& canvas = scene.CreateObject("SplashCanvas");
    canvas.AddComponent<Canvas>();
    UiFactory::Text(canvas, {.name = "splash.title",
                             .position = {0.0f, 520.0f},
                             .size = {1000.0f, 240.0f},
                             .text = SplashScene::kTitle,
                             .fontSize = 170.0f,
                             .color = T::kGold,
                             .bold = true,
                             .overView = true});
    UiFactory::Text(canvas, {.name = "splash.subtitle",
                             .position = {0.0f, 370.0f},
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
    scene.CreateObject("SaveNotice").AddComponent<SaveNotice>();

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
