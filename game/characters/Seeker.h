#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/characters/Character.h"

namespace peekaboo {

class AnimationController;
class AudioSource;
class CharacterManager;
class Hider;
class ParticleEffect;

// The match's one seeker: its state and looks, and the two perception tests (catching and hearing)
// that its drivers run on every hider each frame.
class Seeker : public Character {
  public:
    enum class State : std::int32_t { Start = 0, Seek = 1, Hit = 2, Look = 3, Hear = 4, Win = 5, Lose = 6 };

    float hearDistance = 5.0f;
    // Also the length of the wall ray of the catch test.
    float catchDistance = 2.0f;
    std::vector<Ref<AnimationController>> animator;
    Ref<ParticleEffect> particleRewardCatch;
    float catchDistanceSqr = 0.0f;
    // Camera anchor on the body (the eye point), read by the camera rig.
    Ref<SceneObject> _cameraPos;
    Ref<AudioSource> _audioBite;
    State state = State::Start;
    // Layers "Wall" and "Door", shared by every seeker; set at StartGame.
    static inline std::int32_t wallBitmask = 0;
    CallbackList<> OnStartGame;
    CallbackList<> OnStopGame;
    std::int32_t idSkin = 0;

    void Start() override;

    // Shows skin `id`; a number outside the skins is reported and skin 0 is shown instead.
    void OnChangeSkin(std::int32_t id);
    // The current skin's controller, or null when the template has none for it.
    AnimationController* SeekerAnimator() const;

    void StartGame();
    void StopGame();

    // Close enough, in front and not behind a wall or door. Plays the catch particle on success.
    bool CanCatch(Hider& hider);
    // Close enough and moving; walls do not block sound.
    bool CanHear(const Hider& hider) const;
    void CheckCatchHiders();

    void ToStartState();
    void ToSeekState();
    void ToHitState();
    void ToLookState();
    void ToHearState();
    void ToWinState();
    void ToLoseState();
    void SetAnimationSpeed(float speed);

    // The match's hider list (the roster's own list), empty before StartGame or once the roster is
    // gone.
    const std::vector<Ref<Hider>>& hiders() const;

  private:
    void SetAnimatorBool(const char* name, bool value);

    Ref<CharacterManager> roster_;
};

}  // namespace peekaboo
