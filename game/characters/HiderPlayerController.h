#pragma once

#include "engine/core/Ref.h"
#include "game/characters/PlayerDriver.h"

namespace peekaboo {

class CharacterMover;
class ClipPlayer;
class Hider;
class PlayerCamera;

// The player's hider in Hide mode: faces where the camera looks, stays in Move while it plays and
// hands movement to PlayerMovement.
class HiderPlayerController : public PlayerDriver {
  public:
    Ref<Hider> hider;
    // The player camera's object; its yaw turns the hider.
    Ref<SceneObject> _cameraControl;

    void SetUp(Hider& driven, CharacterMover& mover, PlayerCamera& cameraController, ClipPlayer& animation);

    void Update() override;

  protected:
    void ApplyAnimationSpeed(float value) override;
};

}  // namespace peekaboo
