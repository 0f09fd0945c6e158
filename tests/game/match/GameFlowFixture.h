/*
 * Assembles a whole match for tests: arena and nav mesh in SetUp, then controller, camera, screens
 * and character roster in BuildScene, which a test calls itself after choosing its levels and the
 * seeker's reach. Objects are wired while inactive and woken once their references are set, the
 * controller last. Levels and characters are handed over as template functions, so they are made
 * only when the game asks for them. After that, StartMatch and the small accessors drive and read
 * the running match.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/Tracker.h"
#include "game/camera/CameraController.h"
#include "game/camera/DragEvent.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/characters/SpeedBooster.h"
#include "game/data/UserData.h"
#include "game/match/CharacterPoints.h"
#include "game/match/GameFlow.h"
#include "game/match/LevelController.h"
#include "game/screens/LoseScreenBuilder.h"
#include "game/screens/LoseView.h"
#include "game/screens/OverlayBuilder.h"
#include "game/screens/PlayScreenBuilder.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartScreenBuilder.h"
#include "game/screens/StartView.h"
#include "game/screens/ToastMessage.h"
#include "game/screens/TutorialScreenBuilder.h"
#include "game/screens/TutorialView.h"
#include "game/screens/WinScreenBuilder.h"
#include "game/screens/WinView.h"
#include "game/vision/RadarVisualizerObject.h"
#include "support/DemoArena.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {

// A match scene in miniature: the real screens and camera rig, small stand-in characters and
// levels on a demo arena. The seeker's catch reach is zero unless a test sets it, so catches
// happen only where a test calls them.
class GameFlowTest : public EngineTest {
  protected:
    // BuildScene turns each entry into one level template, in the order given.
    struct LevelSpec {
        float duration = 30.0f;
        float minHiderSeekCount = 6.0f;
    };

    // The ring centre sits in open floor, clear of the arena's middle wall.
    static inline const Vec3 kSpawnCentre{-7.0f, 0.0f, -6.0f};

    void SetUp() override {
        EngineTest::SetUp();
        // Set up before the arena is built, so messages from the building are captured as well.
        log = std::make_unique<LogCapture>();
        SceneObject& arena = DemoArena{}.Build(*scene);
        // Baked once for each test; all levels made from the templates share this data.
        navMesh = DemoArena::BakeNavMesh(arena);
    }

    void TearDown() override {
        log.reset();
        // The profile is static and would otherwise carry its level and coins into the next test.
        UserData::Unload();
        EngineTest::TearDown();
    }

    // Builds the scene around the controller; the first frame then loads the profile's level.
    void BuildScene() { BuildScene(std::vector<LevelSpec>{LevelSpec{}}); }
    // Needs SetUp's nav mesh, and leaves `flow` and `rig` pointing into the scene. When it
    // returns, the first frame has already run.
    void BuildScene(const std::vector<LevelSpec>& levels) {
        SceneObject& flowObject = Create("GameFlow");
        // The controller is created first because the start and tutorial builders take a reference
        // to it, but it stays asleep until the screens, camera and roster it refers to exist.
        flowObject.SetActive(false);
        flow = &flowObject.AddComponent<GameFlow>();
        for (const LevelSpec& plan : levels)
            flow->levelTemplates.push_back(LevelTemplate(plan));

        SceneObject& rest = Create("CameraRest");
        rest.transform().SetPosition(Vec3(0.0f, 15.0f, -15.0f));
        SceneObject& cameraObject = Create("GameCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        rig = &cameraObject.AddComponent<CameraController>();
        rig->_transform = Ref<SceneObject>(&cameraObject);
        rig->_speedRotateCamera = 10.0f;
        // Two sets of hands for each role, matching the two skins that MakeHider and MakeSeeker
        // give a character.
        for (int i = 0; i < 2; ++i) {
            flow->_animationHand.push_back(Hands(cameraObject, "HiderHands" + std::to_string(i)));
            flow->_animationHandFuzzle.push_back(Hands(cameraObject, "SeekerHands" + std::to_string(i)));
        }

        SceneObject& canvas = Create("Canvas");
        canvas.AddComponent<Canvas>();
        // Built before the roster, which needs this screen's joystick.
        PlayScreenBuilder::Screen play = PlayScreenBuilder::Build(canvas);
        play.dragArea->cameraController = Ref<CameraController>(rig);
        play.view->cameraGameplay = Ref<Camera>(&camera);
        StartScreenBuilder::Screen start = StartScreenBuilder::Build(canvas, {}, *flow);
        TutorialScreenBuilder::Screen tutorial = TutorialScreenBuilder::Build(canvas, {}, *flow);

        SceneObject& rosterObject = Create("CharacterManager");
        // Inactive so that the roster does not wake before it has its templates, camera parent and
        // joystick.
        rosterObject.SetActive(false);
        CharacterManager& roster = rosterObject.AddComponent<CharacterManager>();
        // Keeps the roster part of the test's scene, so it does not carry over into the next one.
        roster.dontDestroyOnLoad = false;
        roster._cameraParent = Ref<SceneObject>(&cameraObject);
        roster.joystick = play.joystick;
        // Both templates capture the fixture and run later, so a seeker gets the catch reach that
        // is set when it is made.
        roster.hiderTemplate = [this](Scene& s) { return MakeHider(s); };
        roster.seekerTemplate = [this](Scene& s) { return MakeSeeker(s); };
        rosterObject.SetActive(true);

        flow->gameCamera = Ref<Camera>(&camera);
        flow->_cameraControl = Ref<CameraController>(rig);
        flow->_firstPosCamera = Ref<SceneObject>(&rest);
        flow->speedBooster = Ref<SpeedBooster>(&Create("SpeedBooster").AddComponent<SpeedBooster>());
        flow->radarForward = MakeRadarVisualizer(*scene);
        flow->blocker = OverlayBuilder::BuildBlocker(canvas);
        flow->startView = start.view;
        flow->_btShop = start.shopButton;
        flow->playView = play.view;
        flow->winView = WinScreenBuilder::Build(canvas);
        flow->loseView = LoseScreenBuilder::Build(canvas);
        flow->_tutorial = Ref<SceneObject>(&tutorial.view->sceneObject());
        flow->_hideMode = tutorial.hidePage;
        flow->_seekMode = tutorial.seekPage;
        SceneObject& effect = Create("EffectWin");
        effect.SetActive(false);
        flow->_effectWin = Ref<SceneObject>(&effect);
        play.view->sceneObject().SetActive(true);
        // Comes after all the wiring above; the step that follows is the controller's first frame.
        flowObject.SetActive(true);
        Step();
    }

    Template<LevelController> LevelTemplate(const LevelSpec& plan) {
        // The plan is copied into the function because the list it comes from may be a temporary
        // that is gone when a level is made.
        return [this, plan](Scene& s) {
            SceneObject& root = s.CreateObject("Level");
            // The level wakes only after its nav mesh, ring and hiding places are in place.
            root.SetActive(false);
            LevelController& level = root.AddComponent<LevelController>();
            level.duration = plan.duration;
            level.minHiderSeekCount = plan.minHiderSeekCount;
            level.navMeshData = navMesh;
            SceneObject& ring = s.CreateObject("CharacterPoints", &root);
            ring.transform().SetPosition(kSpawnCentre);
            level.characterPoints = Ref<CharacterPoints>(&ring.AddComponent<CharacterPoints>());
            SceneObject& hiding = s.CreateObject("HidePositions", &root);
            // Three corners of the arena, leaving out the one near the spawn ring at (-7, -6). The
            // parent stands at the origin, so these local positions are world positions too.
            for (const Vec3& p : {Vec3(-8.0f, 0.0f, 8.0f), Vec3(8.0f, 0.0f, -8.0f), Vec3(8.0f, 0.0f, 8.0f)}) {
                s.CreateObject("Point", &hiding).transform().SetLocalPosition(p);
            }
            // Added once the points exist as children of this object.
            hiding.AddComponent<HidePositionManager>();
            root.SetActive(true);
            return Ref<LevelController>(&level);
        };
    }

    // The hands are children of the camera, so they move with it, and they start hidden.
    Ref<ClipPlayer> Hands(SceneObject& camera, const std::string& name) {
        SceneObject& hands = scene->CreateObject(name, &camera);
        hands.SetActive(false);
        return Ref<ClipPlayer>(&hands.AddComponent<ClipPlayer>());
    }

    Ref<Hider> MakeHider(Scene& s) {
        SceneObject& body = s.CreateObject("Hider");
        // The body stays inactive while its skins are added, so the character wakes with a full
        // animator list. Entry i of that list belongs to the child named "Skin" plus i.
        body.SetActive(false);
        body.tag = "Hider";
        Hider& hider = body.AddComponent<Hider>();
        for (int i = 0; i < 2; ++i) {
            SceneObject& skin = s.CreateObject("Skin" + std::to_string(i), &body);
            hider.animator.push_back(Ref<AnimationController>(&skin.AddComponent<AnimationController>(
                std::initializer_list<std::string_view>{"move", "sad", "win"})));
        }
        body.SetActive(true);
        return Ref<Hider>(&hider);
    }

    Ref<Seeker> MakeSeeker(Scene& s) {
        SceneObject& body = s.CreateObject("Seeker");
        body.SetActive(false);
        body.tag = "Seeker";
        Seeker& seeker = body.AddComponent<Seeker>();
        // Copied once, when the seeker is made: a test must set the fixture's value before that,
        // and a later change does not reach an existing seeker.
        seeker.catchDistance = seekerCatchDistance;
        seeker.hearDistance = 0.0f;
        for (int i = 0; i < 2; ++i) {
            SceneObject& skin = s.CreateObject("Skin" + std::to_string(i), &body);
            // The same names as for a hider, plus "hit".
            seeker.animator.push_back(Ref<AnimationController>(&skin.AddComponent<AnimationController>(
                std::initializer_list<std::string_view>{"move", "sad", "win", "hit"})));
        }
        SceneObject& eye = s.CreateObject("Eye", &body);
        // The camera position is 3 units above the seeker's root and slightly ahead of it.
        eye.transform().SetLocalPosition(Vec3(0.0f, 3.0f, 0.3f));
        seeker._cameraPos = Ref<SceneObject>(&eye);
        body.SetActive(true);
        return Ref<Seeker>(&seeker);
    }

    CharacterManager& roster() const { return CharacterManager::Instance(); }
    // Valid only after BuildScene and once the characters exist; `i` must be below the number of
    // hiders in the roster.
    Hider& hider(int i) const { return *roster().hiders[static_cast<size_t>(i)]; }
    Seeker& seeker() const { return *roster().seeker; }
    int coins() const { return UserData::current->coin; }
    // Reads the part that is switched off during play rather than the view's own object, which is
    // what the win and lose checks read. activeSelf is the object's own switch and ignores its
    // parents.
    bool StartShown() const { return flow->startView->inactiveOnPlayGame->activeSelf(); }
    bool WinShown() const { return flow->winView->sceneObject().activeSelf(); }
    bool LoseShown() const { return flow->loseView->sceneObject().activeSelf(); }

    // Starts a match in `mode` without the first-time tutorial.
    void StartMatch(GameMode mode) {
        // Has to be stored before the mode is started: a count of 1 marks the mode as already
        // played.
        Preferences::SetInt(mode == GameMode::Hide ? "HideMode" : "SeekMode", 1);
        if (mode == GameMode::Hide) {
            flow->OnPlayModeHide();
        } else {
            flow->OnPlayModeSeek();
        }
    }
    // Through the 5.4 s countdown: the seeker is out and the timer runs.
    void StartMatchAndCountdown(GameMode mode) {
        StartMatch(mode);
        // Runs 0.1 s past the countdown, so about that much of the level's time has been used: a
        // 30 s level has roughly 29.9 s left.
        StepSeconds(5.5);
    }

    // Zero means no catch by distance; set it before the seeker is made.
    float seekerCatchDistance = 0.0f;
    std::shared_ptr<NavMeshData> navMesh;
    std::unique_ptr<LogCapture> log;
    // Both pointers are null until BuildScene runs. The components belong to their scene objects,
    // so the fixture never deletes them.
    GameFlow* flow = nullptr;
    CameraController* rig = nullptr;
};

}  // namespace peekaboo::testing
