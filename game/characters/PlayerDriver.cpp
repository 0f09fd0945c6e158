#include "game/characters/PlayerDriver.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "game/characters/PlayerMovement.h"

namespace peekaboo {

void PlayerDriver::OnStartGame() {
    isPlaying = true;
}

void PlayerDriver::OnStopGame() {
    isPlaying = false;
}

void PlayerDriver::SetSpeedMultiplier(float value) {
    if (value == speedMultiplier) return;
    speedMultiplier = value;
    ApplyAnimationSpeed(value);
}

void PlayerDriver::SetUpMover(CharacterMover& mover, float radius) {
    characterController = Ref<CharacterMover>(mover);
    mover.center = Vec3(0.0f, 0.4f, 0.0f);
    mover.radius = radius;
    mover.height = 0.8f;
    // A hider rescues a team-mate by standing right next to its cage, and the seeker catches by
    // touch, so no character may hold the player off.
    mover.collisionMask = LayerMask::kEverything & ~LayerMask::Of(Layers::kCharacter);
}

void PlayerDriver::TakeHands(ClipPlayer& animation) {
    _playerMoment = Ref<PlayerMovement>(GetComponent<PlayerMovement>());
    _animationHand = Ref<ClipPlayer>(animation);
    animation.sceneObject().SetActive(true);
}

}  // namespace peekaboo
