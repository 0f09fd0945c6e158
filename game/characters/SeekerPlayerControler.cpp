#include "game/characters/SeekerPlayerControler.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "game/characters/Hider.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

void SeekerPlayerControler::Setup(Seeker& driven, CharacterMover& mover, ClipPlayer& animation) {
    seeker = Ref<Seeker>(driven);
    characterController = Ref<CharacterMover>(mover);
    mover.center = Vec3(0.0f, 0.4f, 0.0f);
    mover.radius = 0.4f;
    mover.height = 0.8f;
    // Other characters never block the player: a rescue needs it to stand right next to a cage.
    mover.collisionMask = LayerMask::kEverything & ~LayerMask::Of(Layers::kCharacter);
    driven.OnStartGame.Subscribe(this, &SeekerPlayerControler::OnStartGame);
    driven.OnStopGame.Subscribe(this, &SeekerPlayerControler::OnStopGame);
    driven.ToStartState();
    // First person: the player sees hands, not the body.
    if (AnimationController* body = driven.SeekerAnimator()) body->sceneObject().SetActive(false);
    _playerMoment = Ref<PlayerMovement>(GetComponent<PlayerMovement>());
    _animationHand = Ref<ClipPlayer>(animation);
    animation.sceneObject().SetActive(true);
}

void SeekerPlayerControler::OnStartGame() {
    isPlaying = true;
}

void SeekerPlayerControler::OnStopGame() {
    isPlaying = false;
}

void SeekerPlayerControler::SetSpeedMultiplier(float value) {
    if (value == speedMultiplier) return;
    speedMultiplier = value;
    if (seeker) seeker->SetAnimationSpeed(value);
}

void SeekerPlayerControler::Update() {
    if (!isPlaying || !seeker) return;
    seeker->CheckCatchHiders();
    if (_playerMoment) _playerMoment->Movement();
}

void SeekerPlayerControler::OnDestroy() {
    if (!seeker) return;
    seeker->OnStartGame.Unsubscribe(this, &SeekerPlayerControler::OnStartGame);
    seeker->OnStopGame.Unsubscribe(this, &SeekerPlayerControler::OnStopGame);
}

}  // namespace peekaboo
