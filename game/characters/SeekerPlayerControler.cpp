/*
 * Runs the player's seeker: Setup ties it to the capsule, the hands and the match callbacks, and
 * Update catches and moves only while a match is on.
 */
#include "game/characters/SeekerPlayerControler.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

void SeekerPlayerControler::Setup(Seeker& driven, CharacterMover& mover, ClipPlayer& animation) {
    seeker = Ref<Seeker>(driven);
    SetUpMover(mover, 0.4f);
    Follow(driven);
    driven.ToStartState();
    // First person: the player sees hands, not the body.
    if (AnimationController* body = driven.SeekerAnimator()) body->sceneObject().SetActive(false);
    TakeHands(animation);
}

void SeekerPlayerControler::ApplyAnimationSpeed(float value) {
    if (seeker) seeker->SetAnimationSpeed(value);
}

void SeekerPlayerControler::Update() {
    if (!isPlaying || !seeker) return;
    // Runs before Movement, so catches are judged from where the seeker stood before that step.
    seeker->CheckCatchHiders();
    if (_playerMoment) _playerMoment->Movement();
}

}  // namespace peekaboo
