#include "game/characters/HiderPlayerController.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "game/camera/CameraController.h"
#include "game/characters/Hider.h"
#include "game/characters/PlayerMovement.h"

namespace peekaboo {

void HiderPlayerController::SetUp(Hider& driven, CharacterMover& mover, CameraController& cameraController,
                                  ClipPlayer& animation) {
    hider = Ref<Hider>(driven);
    characterController = Ref<CharacterMover>(mover);
    // A low, wide capsule: the hider slips under nothing and round corners easily.
    mover.center = Vec3(0.0f, 0.4f, 0.0f);
    mover.radius = 0.5f;
    mover.height = 0.8f;
    // Other characters never block the player: a rescue needs it to stand right next to a cage.
    mover.collisionMask = LayerMask::kEverything & ~LayerMask::Of(Layers::kCharacter);
    mover.slopeLimit = 60.0f;
    driven._cameraController = Ref<CameraController>(cameraController);
    driven.OnStartGame.Subscribe(this, &HiderPlayerController::OnStartGame);
    driven.OnStopGame.Subscribe(this, &HiderPlayerController::OnStopGame);
    driven.ToIdleState();
    _cameraControl = Ref<SceneObject>(cameraController.sceneObject());
    _playerMoment = Ref<PlayerMovement>(GetComponent<PlayerMovement>());
    _animationHand = Ref<ClipPlayer>(animation);
    animation.sceneObject().SetActive(true);
}

void HiderPlayerController::OnStartGame() {
    isPlaying = true;
}

void HiderPlayerController::OnStopGame() {
    isPlaying = false;
}

void HiderPlayerController::SetSpeedMultiplier(float value) {
    if (value == speedMultiplier) return;
    speedMultiplier = value;
    if (hider) hider->SetAnimationSpeed(value);
}

void HiderPlayerController::Update() {
    if (!isPlaying || !hider) return;
    const float yaw = _cameraControl ? _cameraControl->transform().eulerAngles().y : 0.0f;
    hider->transform().SetRotation(math::Euler(0.0f, yaw, 0.0f));
    if (hider->state == Hider::State::Caught) {
        isMoving = false;
        return;
    }
    // The player's hider counts as moving the whole time it plays, so the seeker can always hear it.
    if (!isMoving) {
        hider->ToMoveState();
        isMoving = true;
    }
    if (_playerMoment) _playerMoment->Movement();
}

void HiderPlayerController::OnDestroy() {
    if (!hider) return;
    hider->OnStartGame.Unsubscribe(this, &HiderPlayerController::OnStartGame);
    hider->OnStopGame.Unsubscribe(this, &HiderPlayerController::OnStopGame);
}

}  // namespace peekaboo
