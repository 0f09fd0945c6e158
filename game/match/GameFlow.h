#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/MathUtil.h"
#include "game/match/MatchState.h"

namespace peekaboo {

class AudioMixer;
class AudioSource;
class Camera;
class CameraController;
class CharacterManager;
class Character;
class ClipPlayer;
class CoinController;
class Hider;
class LevelController;
class LoseView;
class Material;
class PlayView;
class RadarController;
class RadarVisualizer;
class RateView;
class ScreenNavigation;
class Seeker;
class SpeedBooster;
class StartView;
class UiText;
class WinView;

// The one controller of the match scene: loads the level for the profile's level number, runs a
// match from the mode choice through the countdown and the timer to its outcome, pays the rewards
// as they are earned and opens the win or lose screen. The operations after a match (next, replay,
// skip, boosted replay) are bound to the win and lose screens and live in GameFlowNavigation.cpp.
class GameFlow : public Component {
  public:
    // Scene references.
    std::vector<Template<LevelController>> levelTemplates;
    std::shared_ptr<AudioMixer> audioMixer;
    Ref<Camera> gameCamera;
    Ref<AudioSource> audioSourceWin;
    Ref<AudioSource> audioSourceLose;
    Ref<SpeedBooster> speedBooster;
    // The seeker's view drawn on the floor; it follows whoever is the seeker once the match runs.
    Ref<RadarVisualizer> radarForward;
    // The ray-cast fan of the seeker's view on the floor; it follows the same seeker.
    Ref<RadarController> visionCone;
    Ref<SceneObject> blocker;
    Ref<StartView> startView;
    Ref<PlayView> playView;
    Ref<WinView> winView;
    Ref<LoseView> loseView;
    // The rating prompt; without one a rating level simply goes on to the next level.
    Ref<RateView> rateView;
    Ref<CameraController> _cameraControl;
    std::vector<Ref<ClipPlayer>> _animationHand;
    std::vector<Ref<ClipPlayer>> _animationHandFuzzle;
    std::shared_ptr<Material> materialBackground;
    Ref<SceneObject> _firstPosCamera;
    Ref<SceneObject> _effectWin;
    Ref<UiText> _FPS;
    Ref<SceneObject> _tutorial;
    Ref<SceneObject> _hideMode;
    Ref<SceneObject> _seekMode;
    Ref<SceneObject> _btShop;

    MatchState state;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel();
    void ClearLevel();
    void SetTransform(Character& character, const Vec3& position);
    void OnGameStart();
    void OnGameEnd();
    void OnPlayModeHide();
    void OnPlayModeSeek();
    void OnLetgo();

    Routine Countdown(std::function<void()> onCompleted);
    Routine StartCharacterDelay(float delay);
    Routine OpenWinViewDelay(float delay);

    void OnCoinCollected(Character* character, CoinController* coin);
    void OnHiderGetCaught(Hider* hider);
    // The rescuer first, then the freed hider.
    void OnHiderGetReleased(Hider* subject, Hider* hider);
    void OnHiderPlayerCaught();
    void OnAllHidersCaught();
    void OnTimeOut();
    void OnAnalyticsReady();

    // After a match: the win and lose screens' ways on, made by the screen navigation beside this
    // controller (ScreenNavigation).
    void OnNext();
    void OnReplay();
    void OnSkip();
    void OnReplayLevelWithSpeedBoost();
    bool IsLevelRate() const;
    void SetupAdManagerForIOS();

  private:
    static constexpr const char* kCountdownRoutine = "Countdown";
    static constexpr const char* kCharacterDelayRoutine = "StartCharacterDelay";
    static constexpr const char* kWinViewRoutine = "OpenWinViewDelay";

    void ShowVisualiser(Seeker& seeker);
    // The start screen's view of this level: the whole arena, its characters clear of the buttons.
    void FrameStartView(const Vec3& spawn, float arenaRadius);
    void LogOutcome(bool won, const char* reason) const;
    // Into the profile at once, shown on the start screen's counter.
    void PayCoins(int coins);
    void OnCountdownCompletedHide();
    void OnCountdownCompletedSeek();
    void RemoveNavMeshData();
    ScreenNavigation& Navigation();

    Ref<ScreenNavigation> navigation_;
};

}  // namespace peekaboo
