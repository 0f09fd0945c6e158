#include "game/characters/HiderPlayerController.h"

#include "engine/physics/CharacterMover.h"
#include "game/characters/Hider.h"
#include "game/characters/PlayerCamera.h"
#include "game/characters/PlayerMovement.h"

namespace peekaboo {

void HiderPlayerController::SetUp(Hider& driven, CharacterMover& mover, PlayerCamera& cameraController,
                                  ClipPlayer& animation) {
    hider = Ref<Hider>(driven);
    // A low, wide capsule: the hider slips under nothing and round corners easily.
    SetUpMover(mover, 0.5f);
    mover.slopeLimit = 60.0f;
    driven._cameraController = Ref<PlayerCamera>(cameraController);
    Follow(driven);
    driven.ToIdleState();
    _cameraControl = Ref<SceneObject>(cameraController.sceneObject());
    TakeHands(animation);
}

void HiderPlayerController::ApplyAnimationSpeed(float value) {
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

}  // namespace peekaboo
