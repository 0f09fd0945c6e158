#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class CharacterMover;
class ClipPlayer;
class PlayerMovement;

// What the player's hider and seeker drivers share: the capsule, the hands, the speed multiplier
// and following the driven character's match start and stop (AgentDriver is its counterpart for
// the computer's characters). The subscriptions end with this component: a subscriber whose object
// is gone is dropped by the character's callback lists.
class PlayerDriver : public Component {
  public:
    Ref<CharacterMover> characterController;
    // Drives the character's animation speed only.
    float speedMultiplier = 1.0f;
    bool isMoving = false;
    bool isPlaying = false;
    Ref<PlayerMovement> _playerMoment;
    Ref<ClipPlayer> _animationHand;

    void OnStartGame();
    void OnStopGame();
    void SetSpeedMultiplier(float value);

  protected:
    // Shapes the player's capsule; other characters never block the player.
    void SetUpMover(CharacterMover& mover, float radius);
    // Shows the first-person hands and finds the movement component beside this one.
    void TakeHands(ClipPlayer& animation);

    template <typename Driven>
    void Follow(Driven& driven) {
        driven.OnStartGame.Subscribe(this, &PlayerDriver::OnStartGame);
        driven.OnStopGame.Subscribe(this, &PlayerDriver::OnStopGame);
    }

    // The driven character's animation follows the multiplier.
    virtual void ApplyAnimationSpeed(float value) = 0;
};

}  // namespace peekaboo
