#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class CameraController;
class CharacterMover;
class ClipPlayer;
class Hider;
class PlayerMovement;

// The player's hider in Hide mode: faces where the camera looks, stays in Move while it plays and
// hands movement to PlayerMovement.
class HiderPlayerController : public Component {
  public:
    Ref<Hider> hider;
    Ref<CharacterMover> characterController;
    // Drives the hider's animation speed only.
    float speedMultiplier = 1.0f;
    bool isMoving = false;
    bool isPlaying = false;
    // The match camera rig's object; its yaw turns the hider.
    Ref<SceneObject> _cameraControl;
    Ref<PlayerMovement> _playerMoment;
    Ref<ClipPlayer> _animationHand;

    void SetUp(Hider& driven, CharacterMover& mover, CameraController& cameraController,
               ClipPlayer& animation);
    void OnStartGame();
    void OnStopGame();
    void SetSpeedMultiplier(float value);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace peekaboo
