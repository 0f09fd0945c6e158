/*
 * Runs a match from loading its level to opening the win or lose screen. Start loads the profile
 * and then the first level; choosing a mode leads, by way of a tutorial the first time, to
 * OnGameStart, which runs two timed routines side by side: one gives the characters their drivers,
 * the other counts down and releases the seeker. Update then moves the clock, while catches,
 * rescues and coins arrive as events. MatchRules does the scoring on the shared state, and this
 * code carries the result to the views, sounds and profile. ClearLevel must undo one level before
 * the next is loaded.
 */
#include "game/match/GameFlow.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavSystem.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiText.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/AppEventTracker.h"
#include "game/analytics/Tracker.h"
#include "game/camera/CameraController.h"
#include "game/camera/StartFraming.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/Seeker.h"
#include "game/characters/SeekerPlayerControler.h"
#include "game/characters/SpeedBooster.h"
#include "game/data/ConstManager.h"
#include "game/data/SkinStore.h"
#include "game/data/UserData.h"
#include "game/match/CharacterPoints.h"
#include "game/match/CoinController.h"
#include "game/match/LevelController.h"
#include "game/match/MatchDrivers.h"
#include "game/match/MatchRules.h"
#include "game/match/ScreenNavigation.h"
#include "game/screens/LoseView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/screens/WinView.h"
#include "game/vision/RadarController.h"
#include "game/vision/RadarVisualizer.h"

namespace peekaboo {

namespace {

// Hiders 0 to 5 of the roster stand on these ring points.
constexpr int kHiderRingPoints[CharacterManager::kHiderCount] = {3, 5, 1, 2, 4, 0};

// Added to a character's position in OnGameStart to get the height the camera moves to.
constexpr float kHiderEyeHeight = MatchDrivers::kHiderEyeHeight;
constexpr float kSeekerEyeHeight = MatchDrivers::kSeekerEyeHeight;

}  // namespace

void GameFlow::Start() {
    // Comes first because LoadLevel and OnAnalyticsReady use the current profile without testing
    // for null.
    UserData::Load(false);
    state.characterManager = Ref<CharacterManager>(&CharacterManager::Instance());
    CoinController::CoinCollectedEvent.Subscribe(this, &GameFlow::OnCoinCollected);

    Navigation();
    // A slot may fire after this controller is gone (a scene change mid-click); then it does nothing.
    Ref<GameFlow> self(this);
    auto bind = [self](void (GameFlow::*op)()) {
        return [self, op] {
            if (self) (self.Get()->*op)();
        };
    };
    loseView->OnReplay = bind(&GameFlow::OnReplay);
    loseView->OnSkip = bind(&GameFlow::OnSkip);
    loseView->OnBoost = bind(&GameFlow::OnReplayLevelWithSpeedBoost);
    winView->OnReplay = bind(&GameFlow::OnReplay);
    winView->OnNext = bind(&GameFlow::OnNext);

    // The tracker may be ready before this scene starts, and then its event can't be waited for;
    // so the handler is called directly in that case and subscribed otherwise.
    if (Tracker::IsReady()) {
        OnAnalyticsReady();
    } else {
        Tracker::OnAnalyticsReady.Subscribe(this, &GameFlow::OnAnalyticsReady);
    }
    LoadLevel();
}

void GameFlow::OnAnalyticsReady() {
    RemoteConfigControl::Instance().InitializeRemoteConfig();
    AppEventTracker::SetUserPropertyLevel(UserData::current->level);
}

// Builds the level, then its navigation data, then the characters, and leaves the start screen
// open over it. No match runs until a mode is chosen. With no templates it stops early and
// levelInstance is not set.
void GameFlow::LoadLevel() {
    if (_btShop) _btShop->SetActive(true);

    const int level = UserData::current->level;
    const int count = static_cast<int>(levelTemplates.size());
    if (count == 0) {
        Log::Error("There is no level to load");
        return;
    }
    // A level number below 1 is bad data; the index must still land on a template.
    const int index = static_cast<int>(((std::int64_t{level} - 1) % count + count) % count);
    // Levels count from 1 and repeat after the last template: with 5 templates, level 7 gives
    // index 1, and level 0 gives (-1 + 5) % 5 = 4.
    state.levelInstance = levelTemplates[static_cast<size_t>(index)](sceneObject().scene());
    LevelController& lc = *state.levelInstance;

    // Added before the characters are spawned. The handle is kept because RemoveNavMeshData needs
    // it to take the data out again.
    state.currentNavMeshDataInstance = World::Get().GetSystem<NavSystem>().AddNavMeshData(lc.navMeshData);

    MatchRules::ResetForLevel(state, lc.duration, lc.minHiderSeekCount);

    playView->SetCount(0, true);

    if (lc.materialWall) {
        if (materialBackground) materialBackground->SetColor(lc.materialWall->color());
        // The camera clears to the level's sky, tinted by the background.
        lc.look.Apply(RenderSettings::Current(), gameCamera.Get(), lc.materialWall->color());
    }
    // Set after the look is applied, so the floor's colour is the fog colour that stays.
    if (lc.materialFloor) RenderSettings::Current().fogColor = lc.materialFloor->color();

    startView->Open();
    startView->SetLevel(level);
    startView->SetCoin(UserData::current->coin);

    state.characterManager->Spawn();
    // Placement below relies on a seeker and a full set of hiders. On failure the start screen is
    // already open, but no hider event is subscribed and the camera is not set up.
    if (!state.characterManager->seeker ||
        state.characterManager->hiders.size() != CharacterManager::kHiderCount) {
        Log::Error("The characters of level {} could not be made", level);
        return;
    }
    // Catches and rescues reach the score only through these two subscriptions, which are made
    // again at each load.
    for (const Ref<Hider>& hider : state.characterManager->hiders) {
        hider->OnGetCaught.Subscribe(this, &GameFlow::OnHiderGetCaught);
        hider->OnGetReleased.Subscribe(this, &GameFlow::OnHiderGetReleased);
    }
    Log::Info("Level {} loaded ({})", level, lc.levelName);

    // The level template must have set its spawn points; they are used here without a test.
    CharacterPoints& points = *lc.characterPoints;
    Seeker& seeker = *state.characterManager->seeker;
    SetTransform(seeker, points.GetPosition(-1));
    // Bounded by both the roster and the table. Hider 0, the player's in Hide mode, stands on ring
    // point 3, while the seeker took the centre with index -1.
    for (size_t i = 0; i < state.characterManager->hiders.size() && i < std::size(kHiderRingPoints); ++i) {
        SetTransform(*state.characterManager->hiders[i], points.GetPosition(kHiderRingPoints[i]));
    }

    // A seeker without a camera position of its own is followed by its own object instead.
    _cameraControl->Setup(seeker.sceneObject(), seeker._cameraPos ? *seeker._cameraPos : seeker.sceneObject(),
                          seeker);
    FrameStartView(points.transform().position(), lc.look.radius);
}

// Puts the start pose on both the resting camera and the game camera; ClearLevel later reads it
// back from the resting one.
void GameFlow::FrameStartView(const Vec3& spawn, float arenaRadius) {
    if (!gameCamera || !_firstPosCamera) return;
    // A height of 0, as a minimised window may report, would otherwise divide by zero.
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    const StartFraming::Pose pose = StartFraming::For(spawn, arenaRadius, gameCamera->fieldOfView, aspect);
    _firstPosCamera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    gameCamera->transform().SetPositionAndRotation(pose.position, pose.rotation);
}

// The facing is random, so characters look a different way at each load.
void GameFlow::SetTransform(Character& character, const Vec3& position) {
    Transform& t = character.transform();
    t.SetPosition(position);
    t.SetRotation(math::YawRotation(Random::Range(0.0f, 360.0f)));
}

// Takes everything down that a match may have left: routines first, then effects and pointers,
// then characters, navigation data and the level object. The profile and the level number are not
// touched.
void GameFlow::ClearLevel() {
    // A match left early (a win declared during the countdown, say) must not start or end the next
    // level's match from its unfinished steps.
    StopRoutine(kCountdownRoutine);
    StopRoutine(kCharacterDelayRoutine);
    StopRoutine(kWinViewRoutine);
    // The win screen's wait holds the input blocker up; stopped, it would never come down.
    if (blocker) blocker->SetActive(false);
    if (_effectWin) _effectWin->SetActive(false);
    if (radarForward) radarForward->sceneObject().SetActive(false);
    if (visionCone) visionCone->sceneObject().SetActive(false);
    for (const auto& hand : _animationHand) {
        if (hand) hand->sceneObject().SetActive(false);
    }
    for (const auto& hand : _animationHandFuzzle) {
        if (hand) hand->sceneObject().SetActive(false);
    }
    if (gameCamera && _firstPosCamera) {
        Transform& rest = _firstPosCamera->transform();
        gameCamera->transform().SetPositionAndRotation(rest.position(), rest.rotation());
    }
    // The characters go before the navigation data and the level they stand on.
    state.characterManager->Clear();
    _cameraControl->OnClear();
    RemoveNavMeshData();
    if (state.levelInstance) SceneObject::Destroy(state.levelInstance->sceneObject());
    // A null level is what OnGameStart tests to refuse a match between two levels.
    state.levelInstance = nullptr;
}

// Called by both ClearLevel and OnDestroy. The handle is emptied after removal so the second
// caller does not hold on to data already taken out.
void GameFlow::RemoveNavMeshData() {
    if (state.currentNavMeshDataInstance.valid()) state.currentNavMeshDataInstance.Remove();
    state.currentNavMeshDataInstance = NavMeshDataInstance();
}

void GameFlow::OnDestroy() {
    RemoveNavMeshData();
    // The coins' list lives for the whole run; a later match scene must not find this one in it.
    CoinController::CoinCollectedEvent.Unsubscribe(this, &GameFlow::OnCoinCollected);
    Tracker::OnAnalyticsReady.Unsubscribe(this, &GameFlow::OnAnalyticsReady);
}

// The count is read before it is raised: the first choice reads 0, shows the tutorial and stores
// 1, and the next reads 1 and starts at once. While the tutorial shows, the match waits for
// OnLetgo.
void GameFlow::OnPlayModeHide() {
    state.mode = GameMode::Hide;
    const int played = Preferences::GetInt(ConstManager::HideMode, 0);
    if (played <= 0) {
        _tutorial->SetActive(true);
        _hideMode->SetActive(true);
        _seekMode->SetActive(false);
    } else {
        OnGameStart();
    }
    UserData::CountUpPreference(ConstManager::HideMode);
}

// Works as OnPlayModeHide does but with a counter of its own, so each mode shows its tutorial
// once.
void GameFlow::OnPlayModeSeek() {
    state.mode = GameMode::Seek;
    const int played = Preferences::GetInt(ConstManager::SeekMode, 0);
    if (played <= 0) {
        _tutorial->SetActive(true);
        _seekMode->SetActive(true);
        _hideMode->SetActive(false);
    } else {
        OnGameStart();
    }
    UserData::CountUpPreference(ConstManager::SeekMode);
}

// The mode was already set when the tutorial was opened, so the match can start directly.
void GameFlow::OnLetgo() {
    OnGameStart();
    _tutorial->SetActive(false);
}

// Starts two routines together. The characters get their drivers after 0.5 seconds, and the hiders
// run from then on; the countdown lasts 1 + 2 + 2 + 0.4 = 5.4 seconds and only then starts the
// seeker. The hiders so have a lead of about 4.9 seconds.
void GameFlow::OnGameStart() {
    // The Hide branch below takes hiders[0], so an empty roster has to be refused here.
    if (!state.levelInstance || !state.characterManager->seeker || state.characterManager->hiders.empty()) {
        Log::Error("A match cannot start: no level is loaded");
        return;
    }
    const float duration = state.levelInstance->duration;
    MatchRules::Begin(state, duration);
    if (_btShop) _btShop->SetActive(false);
    // Started under a name, as the countdown is, so that ClearLevel can stop it.
    StartRoutine(StartCharacterDelay(0.5f), kCharacterDelayRoutine);
    startView->Close();
    Seeker& seeker = *state.characterManager->seeker;
    playView->seeker = Ref<Seeker>(&seeker);

    playView->OnGameStart(state.mode, duration);

    CameraController* rig = gameCamera ? gameCamera->GetComponent<CameraController>() : nullptr;
    if (state.mode == GameMode::Seek) {
        playView->SetMinCaught(state.minCaughtHiderCount);
        StartRoutine(Countdown([this] { OnCountdownCompletedSeek(); }), kCountdownRoutine);
        Transform& t = seeker.transform();
        AnimationController* body = seeker.SeekerAnimator();
        if (rig && body) {
            rig->MoveToPlayer(t.position() + Vec3(0, kSeekerEyeHeight, 0), t.rotation(), body->sceneObject());
        }
    } else {
        // In Hide mode the seeker's goal is the whole roster, not the level's minimum.
        playView->SetMinCaught(CharacterManager::kHiderCount);
        StartRoutine(Countdown([this] { OnCountdownCompletedHide(); }), kCountdownRoutine);
        Hider& player = *state.characterManager->hiders[0];
        Transform& t = player.transform();
        const size_t skin = SkinStore::SelectedChecked(SkinRole::Hider, player.animator.size());
        // With no animators SelectedChecked keeps whatever number is stored, so the index is
        // tested again before use.
        if (rig && skin < player.animator.size() && player.animator[skin]) {
            rig->MoveToPlayer(t.position() + Vec3(0, kHiderEyeHeight, 0), t.rotation(),
                              player.animator[skin]->sceneObject());
        }
    }
}

void GameFlow::OnGameEnd() {
    state.isPlaying = false;
}

// The callback is taken by value because the routine goes on after the caller's lambda is gone.
// The steps show 3 for one second, 2 and 1 for two seconds each, and 0 for 0.4. Stopped midway, it
// never calls back.
Routine GameFlow::Countdown(std::function<void()> onCompleted) {
    playView->OnStartCountdown();
    playView->SetCoutdownTime(3, false);
    co_await WaitForSeconds(1.0f);
    playView->SetCoutdownTime(2, true);
    co_await WaitForSeconds(2.0f);
    playView->SetCoutdownTime(1, true);
    co_await WaitForSeconds(2.0f);
    playView->SetCoutdownTime(0, true);
    co_await WaitForSeconds(0.4f);
    playView->OnFinishCountdown();
    if (onCompleted) onCompleted();
}

// Both views follow the seeker in either mode; in Hide mode they show the player where it is
// looking.
void GameFlow::ShowVisualiser(Seeker& seeker) {
    if (radarForward) {
        radarForward->SetTarget(Ref<SceneObject>(&seeker.sceneObject()));
        radarForward->sceneObject().SetActive(true);
    }
    if (visionCone) {
        visionCone->target = Ref<SceneObject>(&seeker.sceneObject());
        visionCone->sceneObject().SetActive(true);
    }
}

void GameFlow::OnCountdownCompletedHide() {
    state.isCountdownPlayingTime = true;
    Seeker& seeker = *state.characterManager->seeker;
    seeker.StartGame();
    ShowVisualiser(seeker);
}

void GameFlow::OnCountdownCompletedSeek() {
    state.isCountdownPlayingTime = true;
    Seeker& seeker = *state.characterManager->seeker;
    seeker.StartGame();
    // The player is the seeker here, so its own view is drawn.
    ShowVisualiser(seeker);
    // Looks for the controller that StartCharacterDelay attached at 0.5 seconds, well before the
    // countdown ends. The flag is cleared first, so one boost serves one match.
    if (state.useSpeedBoost) {
        state.useSpeedBoost = false;
        if (auto* controller = seeker.GetComponent<SeekerPlayerControler>())
            speedBooster->SetTarget(*controller);
    }
}

// Gives each character its driver, the player's or the computer's, and starts the hiders. The
// seeker only gets a driver here; its StartGame waits for the countdown.
Routine GameFlow::StartCharacterDelay(float delay) {
    co_await WaitForSeconds(delay);
    CharacterManager& roster = *state.characterManager;
    // The roster is looked at after the wait, since it may have changed in the meantime.
    if (!roster.seeker) co_return;
    Seeker& seeker = *roster.seeker;
    if (state.mode == GameMode::Seek) {
        for (const Ref<Hider>& ref : roster.hiders) {
            MatchDrivers::AttachComputer(*ref);
            // In Seek mode the hiders can't free one another, so a catch lasts; in Hide mode the
            // same flag is set for all of them.
            ref->canRescueOthers = false;
            ref->StartGame();
        }
        MatchDrivers::AttachPlayer(
            seeker, *_cameraControl,
            *_animationHandFuzzle[SkinStore::SelectedChecked(SkinRole::Seeker, _animationHandFuzzle.size())]);
    } else {
        MatchDrivers::AttachComputer(seeker);
        const size_t hands = SkinStore::SelectedChecked(SkinRole::Hider, _animationHand.size());
        // Hider 0 is the player's in Hide mode, and the rest are run by the computer.
        for (size_t i = 0; i < roster.hiders.size(); ++i) {
            Hider& hider = *roster.hiders[i];
            if (i == 0) {
                HiderPlayerController& controller = MatchDrivers::AttachPlayer(
                    hider, *_cameraControl, *_animationHand[hands],
                    SkinStore::SelectedChecked(SkinRole::Hider, hider.animator.size()));
                // In Hide mode the boost is given here, where the player's controller has just
                // been made; OnCountdownCompletedSeek does it for the other mode.
                if (state.useSpeedBoost) {
                    state.useSpeedBoost = false;
                    speedBooster->SetTarget(controller);
                }
            } else {
                MatchDrivers::AttachComputer(hider);
            }
            hider.canRescueOthers = true;
            hider.StartGame();
        }
    }
}

void GameFlow::Update() {
    if (_FPS) {
        // Paused frames have no length; any placeholder will do there.
        if (Time::deltaTime > 0.0f) {
            // Formatted into the text's own buffer: no allocation once it has grown.
            _FPS->text.clear();
            // The rate comes from this one frame without averaging: a frame of 0.02 seconds shows
            // 50.00.
            fmt::format_to(std::back_inserter(_FPS->text), "{:.2f}", 1.0f / Time::deltaTime);
        } else {
            _FPS->text = "-";
        }
    }
    // The rules own the clock and report what happened to it. When it runs out, 0 is shown before
    // the outcome is settled.
    switch (MatchRules::Tick(state, Time::deltaTime)) {
        case MatchRules::Clock::Running:
            playView->SetTime(state.time);
            break;
        case MatchRules::Clock::RanOut:
            playView->SetTime(0.0f);
            OnTimeOut();
            break;
        case MatchRules::Clock::Stopped:
            break;
    }
    if (Input::GetKeyDown(KeyCode::Space)) OnAllHidersCaught();
}

// The rules raise the count first, so the view shows the new number. The player's own capture is
// tested before the full count, so when both hold the match is lost.
void GameFlow::OnHiderGetCaught(Hider* hider) {
    const MatchRules::Catch caught = MatchRules::OnHiderCaught(state, hider && hider->isPlayer);
    PayCoins(caught.reward);
    playView->SetCount(state.caughtHiderCount, true);
    if (caught.playerCaught) {
        OnHiderPlayerCaught();
    } else if (caught.allCaught) {
        OnAllHidersCaught();
    }
}

// Settles the match as lost. Decide guards all three outcome handlers: when it refuses, nothing
// after it is logged, played or opened, so two endings in one match don't both show a screen.
void GameFlow::OnHiderPlayerCaught() {
    if (!MatchRules::Decide(state)) return;
    LogOutcome(false, "the player's hider was caught");
    for (const Ref<Hider>& hider : state.characterManager->hiders) {
        // Takes the player's hider out of reach of a rescue, which would otherwise free it after
        // the loss.
        if (hider && hider->isPlayer) hider->canBeRescued = false;
    }
    playView->OnGameEnd();
    if (audioSourceLose) audioSourceLose->Play();
    loseView->SetTimeUp(false);
    loseView->Open();
}

void GameFlow::OnAllHidersCaught() {
    if (state.characterManager->seeker) {
        state.characterManager->seeker->StopGame();
        state.characterManager->seeker->ToWinState();
    }
    if (!MatchRules::Decide(state)) return;
    LogOutcome(true, "enough hiders were caught");
    for (const Ref<Hider>& hider : state.characterManager->hiders) {
        if (hider) hider->StopGame();
    }
    playView->OnGameEnd();
    if (audioSourceWin) audioSourceWin->Play();
    // The win screen follows three seconds later, leaving the characters' final poses in view.
    StartRoutine(OpenWinViewDelay(3.0f), kWinViewRoutine);
}

// The rules decide whether running out of time is a win for the player. The characters' poses
// don't depend on that answer: hiders still free have outlasted the seeker, so they celebrate and
// it shows defeat.
void GameFlow::OnTimeOut() {
    if (!MatchRules::Decide(state)) return;
    const bool won = MatchRules::TimeOutWins(state);
    LogOutcome(won, "the time ran out");
    if (won) {
        if (audioSourceWin) audioSourceWin->Play();
        StartRoutine(OpenWinViewDelay(3.0f), kWinViewRoutine);
    } else {
        if (audioSourceLose) audioSourceLose->Play();
        loseView->SetTimeUp(true);
        loseView->Open();
    }
    for (const Ref<Hider>& hider : state.characterManager->hiders) {
        if (!hider) continue;
        hider->StopGame();
        // A hider already caught stays in its caught state.
        if (hider->state != Hider::State::Caught) hider->ToWinState();
    }
    playView->OnGameEnd();
    if (state.characterManager->seeker) {
        state.characterManager->seeker->StopGame();
        state.characterManager->seeker->ToLoseState();
    }
    if (_effectWin) _effectWin->SetActive(true);
}

void GameFlow::LogOutcome(bool won, const char* reason) const {
    Log::Info("Match {} on level {} in {} mode: {} (caught {}, rescued {}, coins {})", won ? "won" : "lost",
              UserData::current->level, GameModeName(state.mode), reason, state.caughtHiderCount,
              state.rescuedHiderCount, state.collectedCoin);
}

void GameFlow::OnHiderGetReleased(Hider* subject, Hider* /*hider*/) {
    // The highest lit mark goes back to its default colour before the count falls.
    playView->SetCount(state.caughtHiderCount, false);
    PayCoins(MatchRules::OnHiderReleased(state, subject && subject->isPlayer));
}

// Pickups by computer characters arrive here as well; the rules are told who took the coin and
// return what the player is owed.
void GameFlow::OnCoinCollected(Character* character, CoinController* coin) {
    if (!character || !coin) return;
    PayCoins(MatchRules::OnCoinCollected(state, character->isPlayer, coin->value));
}

// Coins go into the profile as they are earned, not at the end of the match, so the win screen's
// sum reports what has been paid already. The store is not flushed here.
void GameFlow::PayCoins(int coins) {
    if (coins == 0) return;
    UserData::Add(UserData::current->coin, coins);
    startView->SetCoin(UserData::current->coin);
}

// Keeps input blocked for the wait. The tally is taken after it, so it holds the score as it
// stands when the screen opens.
Routine GameFlow::OpenWinViewDelay(float delay) {
    if (blocker) blocker->SetActive(true);
    co_await WaitForSeconds(delay);
    if (blocker) blocker->SetActive(false);
    const MatchRules::Tally tally = MatchRules::WinTally(state);
    // The screen shows what this match paid: in Seek mode its catches, in Hide mode its rescues,
    // and the coins picked up; the spin multiplies that sum.
    if (state.mode == GameMode::Seek) {
        winView->SetRewardSeekMode(tally.count, tally.rewardEach, tally.collected, tally.total);
    } else {
        winView->SetRewardHideMode(tally.count, tally.rewardEach, tally.collected, tally.total);
    }
    winView->Open();
}

// Makes the navigation component on first use and returns the same one afterwards. Start calls it
// early, so it exists before a screen button can fire.
ScreenNavigation& GameFlow::Navigation() {
    if (!navigation_) {
        auto& navigation = sceneObject().AddComponent<ScreenNavigation>();
        navigation.flow = Ref<GameFlow>(this);
        navigation_ = Ref<ScreenNavigation>(&navigation);
    }
    return *navigation_;
}

// The screen buttons land here and are passed on, so the views need to know only this controller.
void GameFlow::OnNext() {
    Navigation().OnNext();
}

void GameFlow::OnReplay() {
    Navigation().OnReplay();
}

void GameFlow::OnSkip() {
    Navigation().OnSkip();
}

void GameFlow::OnReplayLevelWithSpeedBoost() {
    Navigation().OnReplayLevelWithSpeedBoost();
}

bool GameFlow::IsLevelRate() const {
    return ScreenNavigation::IsLevelRate();
}

void GameFlow::SetupAdManagerForIOS() {
    Navigation().SetupAdManagerForIOS();
}

}  // namespace peekaboo
