#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class CharacterMover;
class ClipPlayer;
class PlayerMovement;
class Seeker;
class VirtualJoystick;

// The player's seeker in Seek mode: catches every hider that passes the catch test each frame and
// hands movement to PlayerMovement. The seeker stays in its Start state throughout.
class SeekerPlayerControler : public Component {
  public:
    Ref<Seeker> seeker;
    Ref<CharacterMover> characterController;
    // The display's joystick; movement reads the roster's, this is kept for the scene set-up.
    Ref<VirtualJoystick> joystick;
    // Drives the seeker's animation speed only.
    float speedMultiplier = 1.5f;
    Ref<ClipPlayer> _animationHand;
    Vec3 moveDirection{0.0f};
    float moveSpeed = 0.0f;
    bool isMoving = false;
    bool isPlaying = false;
    Ref<PlayerMovement> _playerMoment;

    void Setup(Seeker& driven, CharacterMover& mover, ClipPlayer& animation);
    void OnStartGame();
    void OnStopGame();
    void SetSpeedMultiplier(float value);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace peekaboo
