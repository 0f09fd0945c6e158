#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/characters/Character.h"

namespace peekaboo {

class AnimationController;
class CageEffect;
class CharacterManager;
class MovingEffect;
class ParticleEffect;
class PlayerCamera;
class Seeker;

// One of the six hiders of a match: its state, its looks, and freeing caught team-mates it touches.
// Drivers move it; the seeker side decides catches and calls GetCaught.
class Hider : public Character {
  public:
    enum class State : std::int32_t { Idle = 0, Move = 1, Caught = 2, Win = 3 };

    float rescueDistance = 0.3f;
    bool canRescueOthers = true;
    bool canBeRescued = true;
    bool canBeCaught = true;
    Ref<CageEffect> cageEffect;
    Ref<MovingEffect> movingEffect;
    Ref<ParticleEffect> particleRewardRescue;
    // One controller per skin, index = skin number; only the current skin's object is active.
    std::vector<Ref<AnimationController>> animator;

    CallbackList<Hider*> OnGetCaught;
    // Rescuer first, then the released hider.
    CallbackList<Hider*, Hider*> OnGetReleased;
    CallbackList<> OnStartGame;
    CallbackList<> OnStopGame;

    State state = State::Idle;
    Ref<Seeker> seeker;
    std::vector<Ref<SceneObject>> seekerInvisibleObjects;
    // The player's view, on the player's hider only: its lose sequence plays when this is caught.
    Ref<PlayerCamera> _cameraController;
    std::int32_t idSkin = 0;

    void Start() override;
    void Update() override;

    // Shows skin `id`; a number outside the skins is reported and skin 0 is shown instead.
    void OnChangeSkin(std::int32_t id);

    virtual void StartGame();
    virtual void StopGame();
    virtual void GetCaught();
    virtual void GetReleased(Hider* subject);

    void CheckRescueHiders();
    void ToIdleState();
    void ToMoveState();
    void ToWinState();
    void OnCageEffect();
    void SetAnimationSpeed(float speed);
    void FootStep(bool on);

    // The match's hider list (the roster's own list), empty before StartGame or once the roster is
    // gone.
    const std::vector<Ref<Hider>>& hiders() const;
    // The current skin's controller, or null when the template has none for it.
    AnimationController* CurrentAnimator() const;

  private:
    void SetAnimatorBool(const char* name, bool value);

    Ref<CharacterManager> roster_;
};

}  // namespace peekaboo
