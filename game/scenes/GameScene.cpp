#include "game/scenes/GameScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/camera/CameraController.h"
#include "game/camera/DragEvent.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/HandsPose.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/characters/SpeedBooster.h"
#include "game/content/BackgroundMusic.h"
#include "game/content/LevelLibrary.h"
#include "game/content/ProceduralMeshes.h"
#include "game/content/SkinLibrary.h"
#include "game/data/ConstManager.h"
#include "game/match/GameFlow.h"
#include "game/match/LevelTemplate.h"
#include "game/match/MatchFeedback.h"
#include "game/match/MatchSounds.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/BannerSafeArea.h"
#include "game/screens/CoinCounter.h"
#include "game/screens/LoseScreenBuilder.h"
#include "game/screens/LoseView.h"
#include "game/screens/MomentScreenBuilder.h"
#include "game/screens/MomentView.h"
#include "game/screens/OverlayBuilder.h"
#include "game/screens/PlayScreenBuilder.h"
#include "game/screens/PlayView.h"
#include "game/screens/RateScreenBuilder.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SettingsScreenBuilder.h"
#include "game/screens/ShopScreenBuilder.h"
#include "game/screens/ShopView.h"
#include "game/screens/StartScreenBuilder.h"
#include "game/screens/StartView.h"
#include "game/screens/TutorialPictures.h"
#include "game/screens/TutorialScreenBuilder.h"
#include "game/screens/TutorialView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"
#include "game/screens/WinScreenBuilder.h"
#include "game/screens/WinView.h"
#include "game/vision/RadarController.h"
#include "game/vision/RadarVisualizerObject.h"

namespace peekaboo {

namespace {

// --- Tuning -------------------------------------------------------------------------------------

// Degrees of turn per pixel of drag per second of frame time: a 540-pixel swipe across a phone
// held in portrait turns the view about 90 degrees at 50 frames a second.
constexpr float kDragSensitivity = 8.5f;

// The view between matches: high behind the arena, looking down on it.
const Vec3 kRestPosition{0.0f, 16.0f, -17.0f};
constexpr float kRestPitch = 42.0f;
constexpr float kCameraFieldOfView = 70.0f;

// The seeker's view drawn on the floor shows where its catch test reaches: as far as a catch and
// as wide as its 0.7 facing test (about 45.6 degrees either side).
constexpr float kVisionRadius = 2.0f;
constexpr float kVisionFov = 91.1f;
constexpr int kVisionResolution = 36;
const Vec3 kVisionOffset{0.0f, 0.05f, 0.0f};
const Color kVisionColor{1.0f, 0.25f, 0.2f, 0.35f};

// The seeker catches a hider closer than this (and in front, with no wall between), and hears a
// moving one closer than that, through walls. A hider frees a caught team-mate it comes this close
// to: the cage keeps walkers outside its bars, so touching the bars is enough.
constexpr float kCatchDistance = 2.0f;
constexpr float kHearDistance = 5.0f;
constexpr float kRescueDistance = CageEffect::kRadius + 0.2f;

// The music sits under the effects.
constexpr float kMusicVolume = 0.55f;

// Hand animations: one short walk cycle, restarted while the stick is pushed.
constexpr float kHandClipSeconds = 0.6f;

// ------------------------------------------------------------------------------------------------

SceneObject& Child(Scene& scene, SceneObject& parent, const std::string& name) {
    return scene.CreateObject(name, &parent);
}

// First-person hands of one skin: hidden until the player's driver shows them.
Ref<ClipPlayer> MakeHands(Scene& scene, SceneObject& camera, const std::string& name,
                          const SkinDescription& skin) {
    SceneObject& hands = Child(scene, camera, name);
    hands.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::Hands(skin);
    hands.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Make("Lit"));
    ClipPlayer& clip = hands.AddComponent<ClipPlayer>();
    clip.clipName = "Walk";
    clip.clipLength = kHandClipSeconds;
    hands.AddComponent<HandsPose>().clip = Ref<ClipPlayer>(&clip);
    // In front of the eye: their shadow would only fall on the view.
    hands.GetComponent<MeshRenderer>()->castShadows = false;
    hands.SetActive(false);
    return Ref<ClipPlayer>(&clip);
}

Ref<RadarController> MakeVisionCone(Scene& scene) {
    SceneObject& cone = scene.CreateObject("VisionCone");
    cone.SetActive(false);
    MeshHolder& holder = cone.AddComponent<MeshHolder>();
    std::shared_ptr<Material> material = Material::Make("Unlit", kVisionColor);
    material->blend = BlendMode::Alpha;
    material->depthWrite = false;
    material->cull = CullMode::Off;
    material->renderQueue = 3000;
    cone.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    RadarController& radar = cone.AddComponent<RadarController>();
    radar.meshFilter = Ref<MeshHolder>(&holder);
    radar.radius = kVisionRadius;
    radar.fov = kVisionFov;
    radar.resolution = kVisionResolution;
    radar.offset = kVisionOffset;
    radar.blockLayermask = LayerMask::GetMask({"Wall", "Door"});
    return Ref<RadarController>(&radar);
}

// Confetti in four colours, thrown up ahead of the eye and drifting down through the view.
Ref<SceneObject> MakeWinEffect(Scene& scene, SceneObject& camera) {
    SceneObject& effect = scene.CreateObject("EffectWin", &camera);
    effect.SetActive(false);
    effect.transform().SetLocalPosition(Vec3(0.0f, 1.2f, 3.5f));
    const Color colours[] = {{1.0f, 0.3f, 0.4f, 1.0f},
                             {1.0f, 0.85f, 0.2f, 1.0f},
                             {0.25f, 0.7f, 1.0f, 1.0f},
                             {0.45f, 0.95f, 0.4f, 1.0f}};
    auto material = Material::Make("Sprite");
    int index = 0;
    for (const Color& colour : colours) {
        SceneObject& part = scene.CreateObject("Confetti" + std::to_string(index++), &effect);
        ParticleEffect& confetti = part.AddComponent<ParticleEffect>();
        confetti.playOnAwake = true;
        confetti.looping = true;
        confetti.maxParticles = 90;
        confetti.duration = 2.0f;
        confetti.rateOverTime = 16.0f;
        confetti.bursts = {ParticleBurst{0.0f, 18}};
        confetti.startLifetime = 2.6f;
        confetti.startSpeed = 5.5f;
        confetti.startSize = 0.14f;
        confetti.gravityModifier = 0.22f;
        confetti.simulationSpace = ParticleSpace::World;
        confetti.shape = ParticleShape::Cone;
        confetti.shapeRadius = 1.5f;
        confetti.coneAngle = 40.0f;
        confetti.startColor = colour;
        confetti.endAlpha = 0.2f;
        confetti.endSize = 0.8f;
        confetti.material = material;
    }
    return Ref<SceneObject>(&effect);
}

std::vector<Template<LevelController>> LoadLevels(const std::shared_ptr<AudioMixerGroup>& effects) {
    std::vector<Template<LevelController>> out;
    for (auto& level : LevelTemplate::LoadFolder(LevelLibrary::DefaultFolder())) {
        level->SetEffectsGroup(effects);
        // The phone's assets carry no baked navigation: what a start bakes is kept for the next.
        if (!Application::persistentDataPath().empty())
            level->SetNavMeshCacheFolder(std::filesystem::path(Application::persistentDataPath()) /
                                         LevelLibrary::BakedNavMeshAssets());
        out.push_back(LevelTemplate::MakeTemplate(level));
    }
    if (out.empty()) Log::Error("No playable level was found in {}", LevelLibrary::DefaultFolder());
    return out;
}

Ref<AudioSource> MakeSound(Scene& scene, SceneObject& parent, const std::string& name,
                           std::shared_ptr<const AudioClip> clip,
                           const std::shared_ptr<AudioMixerGroup>& group) {
    AudioSource& source = Child(scene, parent, name).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = group;
    return Ref<AudioSource>(&source);
}

// The characters as their templates build them, with this scene's reach for catching, hearing
// and rescuing.
Template<Seeker> TunedSeeker(Template<Seeker> base) {
    return [base = std::move(base)](Scene& scene) {
        Ref<Seeker> seeker = base(scene);
        if (seeker) {
            seeker->catchDistance = kCatchDistance;
            seeker->hearDistance = kHearDistance;
        }
        return seeker;
    };
}

Template<Hider> TunedHider(Template<Hider> base) {
    return [base = std::move(base)](Scene& scene) {
        Ref<Hider> hider = base(scene);
        if (hider) hider->rescueDistance = kRescueDistance;
        return hider;
    };
}

}  // namespace

void GameScene::Build(Scene& scene) {
    const SkinLibrary skins = SkinLibrary::LoadFile(SkinLibrary::DefaultPath());
    std::shared_ptr<AudioMixer> mixer = GameAudio::Mixer();
    std::shared_ptr<AudioMixerGroup> effects = mixer->FindGroup("Effects");

    // The match controller goes first, asleep, so the screens can bind their buttons to it; it
    // wakes last, with every reference set.
    SceneObject& flowObject = scene.CreateObject("GameFlow");
    flowObject.SetActive(false);
    GameFlow& flow = flowObject.AddComponent<GameFlow>();
    Ref<GameFlow> flowRef(&flow);
    flow.levelTemplates = LoadLevels(effects);
    flow.audioMixer = mixer;

    // Camera: it is the rig the drag turns, the holder the player's movement pulls, and it flies.
    SceneObject& rest = scene.CreateObject("CameraRest");
    rest.transform().SetPositionAndRotation(kRestPosition, math::Euler(kRestPitch, 0.0f, 0.0f));
    SceneObject& cameraObject = scene.CreateObject("GameCamera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPositionAndRotation(rest.transform().position(), rest.transform().rotation());
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    // The UI layer holds the shop's preview models, drawn only by the shop's own camera.
    camera.cullingMask = ~static_cast<std::uint32_t>(LayerMask::Of(Layers::kUI));
    CameraController& rig = cameraObject.AddComponent<CameraController>();
    rig._transform = Ref<SceneObject>(&cameraObject);
    rig._speedRotateCamera = kDragSensitivity;
    for (size_t i = 0; i < skins.hiders.size(); ++i) {
        flow._animationHand.push_back(
            MakeHands(scene, cameraObject, "HandsHider" + std::to_string(i), skins.hiders[i]));
    }
    for (size_t i = 0; i < skins.seekers.size(); ++i) {
        flow._animationHandFuzzle.push_back(
            MakeHands(scene, cameraObject, "HandsSeeker" + std::to_string(i), skins.seekers[i]));
    }

    // Screens, in drawing order: the display under the start screen, the results, the tutorial,
    // the shop, the rating prompt, the input blocker, the settings panel, the toast and the frame rate on
    // top.
    SceneObject& canvasRoot = scene.CreateObject("Canvas");
    canvasRoot.AddComponent<Canvas>();
    // Every screen lives inside the area a shown ad banner leaves free.
    SceneObject& canvasObject = UiFactory::Panel(canvasRoot, "SafeArea").sceneObject();
    canvasObject.AddComponent<BannerSafeArea>();
    PlayScreenBuilder::Screen play = PlayScreenBuilder::Build(canvasObject);
    play.dragArea->cameraController = Ref<CameraController>(&rig);
    play.view->cameraGameplay = Ref<Camera>(&camera);
    StartScreenBuilder::Buttons startButtons;
    startButtons.onHide = [flowRef] { flowRef->OnPlayModeHide(); };
    startButtons.onSeek = [flowRef] { flowRef->OnPlayModeSeek(); };
    Ref<SettingsController> settings = SettingsScreenBuilder::Build(canvasObject, mixer);
    settings->matchRunning = [flowRef] {
        return flowRef && flowRef->state.isPlaying && !flowRef->state.gameEnd;
    };
    Ref<ShopView> shop = ShopScreenBuilder::Build(canvasObject, skins);
    startButtons.onShop = [shop] {
        if (shop) shop->sceneObject().SetActive(true);
    };
    startButtons.onSettings = [settings] {
        if (settings) settings->OpenMe(true);
    };
    StartScreenBuilder::Screen start = StartScreenBuilder::Build(canvasObject, startButtons, flow);
    Ref<MomentView> moments = MomentScreenBuilder::Build(canvasObject);
    Ref<WinView> win = WinScreenBuilder::Build(canvasObject);
    Ref<LoseView> lose = LoseScreenBuilder::Build(canvasObject);
    TutorialScreenBuilder::Screen tutorial = TutorialScreenBuilder::Build(
        canvasObject, [flowRef] { flowRef->OnLetgo(); }, flow);
    shop->transform().SetAsLastSibling();
    Ref<RateView> rate = RateScreenBuilder::Build(canvasObject);
    Ref<SceneObject> blocker = OverlayBuilder::BuildBlocker(canvasObject);
    // Over the blocker: the panel pauses whatever is under way, a camera flight included.
    settings->transform().SetAsLastSibling();
    OverlayBuilder::BuildToast(canvasObject);
    Ref<UiText> frameRate = OverlayBuilder::BuildFrameRate(canvasRoot);

    SceneObject& rosterObject = scene.CreateObject("CharacterManager");
    rosterObject.SetActive(false);
    CharacterManager& roster = rosterObject.AddComponent<CharacterManager>();
    // The roster points at this scene's camera and joystick, so it goes with the scene.
    roster.dontDestroyOnLoad = false;
    roster._cameraParent = Ref<SceneObject>(&cameraObject);
    roster.joystick = play.joystick;
    roster.hiderTemplate = TunedHider(CharacterTemplates::MakeHiderTemplate(skins, *mixer));
    roster.seekerTemplate = TunedSeeker(CharacterTemplates::MakeSeekerTemplate(skins, *mixer));
    rosterObject.SetActive(true);

    SceneObject& audio = scene.CreateObject("MatchAudio");
    flow.audioSourceWin = MakeSound(scene, audio, "Win", MatchSounds::Win(), effects);
    flow.audioSourceLose = MakeSound(scene, audio, "Lose", MatchSounds::Lose(), effects);
    play.view->audioSource10s = MakeSound(scene, audio, "LastSeconds", MatchSounds::Ticking(), effects);
    // The music plays from the start screen on, through the group the music switch silences.
    Ref<AudioSource> music = MakeSound(scene, audio, "Music", BackgroundMusic::Track(),
                                       mixer->FindGroup(ConstManager::MusicGroup));
    music->loop = true;
    music->volume = kMusicVolume;
    music->Play();

    SceneObject& boosterObject = scene.CreateObject("SpeedBooster");
    SpeedBooster& booster = boosterObject.AddComponent<SpeedBooster>();

    flow.gameCamera = Ref<Camera>(&camera);
    flow._cameraControl = Ref<CameraController>(&rig);
    flow._firstPosCamera = Ref<SceneObject>(&rest);
    flow.speedBooster = Ref<SpeedBooster>(&booster);
    flow.radarForward = MakeRadarVisualizer(scene);
    flow.visionCone = MakeVisionCone(scene);
    flow._effectWin = MakeWinEffect(scene, cameraObject);
    flow.materialBackground = Material::Make("Unlit", camera.backgroundColor);
    flow.blocker = blocker;
    flow.startView = start.view;
    flow._btShop = start.shopButton;
    flow.playView = play.view;
    flow.winView = win;
    flow.loseView = lose;
    flow.rateView = rate;
    flow._tutorial = Ref<SceneObject>(&tutorial.view->sceneObject());
    TutorialPictures::Add(*tutorial.hidePage, UiTheme::kHideColor);
    TutorialPictures::Add(*tutorial.seekPage, UiTheme::kSeekColor);
    flow._hideMode = tutorial.hidePage;
    flow._seekMode = tutorial.seekPage;
    flow._FPS = frameRate;

    Ref<CoinCounter> coinCounter = CoinCounter::Build(*play.view->topObject);
    moments->coinTarget = Ref<UiRect>(coinCounter->GetComponent<UiRect>());
    SceneObject& feedbackObject = scene.CreateObject("MatchFeedback");
    MatchFeedback& feedback = feedbackObject.AddComponent<MatchFeedback>();
    feedback.camera = Ref<Camera>(&camera);
    feedback.flow = Ref<GameFlow>(&flow);
    feedback.moments = moments;
    // The seeker's fists swing at each catch the player makes.
    for (const Ref<ClipPlayer>& hands : flow._animationHandFuzzle) {
        if (HandsPose* pose = hands->GetComponent<HandsPose>())
            feedback.OnPlayerCatch.Subscribe(pose, &HandsPose::Swing);
    }

    play.view->sceneObject().SetActive(true);
    flowObject.SetActive(true);
    AutoPlayer::AddIfEnabled(scene);
}

}  // namespace peekaboo
