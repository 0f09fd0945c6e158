/*
 * Moves the player's character by joystick and pulls the camera holder after it. OnSetup must run
 * first, since it collects the joystick, holder, mover and hands that the other methods use.
 * Update then moves the holder and stores the stick in x and y, while Movement, called by the
 * driver, turns those values into a step along the holder's axes. After each step the body is
 * pushed back out of any cage it has entered.
 */
#include "game/characters/PlayerMovement.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/Hider.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/SeekerPlayerControler.h"

namespace peekaboo {

namespace {
// Tuned with moveSpeed 400 so a full push covers about 4 units a second at 60 frames a second.
constexpr float kSpeedDivisor = 1.6f;
// How close the player's hider comes to a cage's bars.
constexpr float kHiderCageGap = 0.1f;
}  // namespace

void PlayerMovement::OnSetup(const Vec3& offset) {
    CharacterManager& manager = CharacterManager::Instance();
    joystick = manager.joystick;
    playerCam = manager._cameraParent;
    _characterController = Ref<CharacterMover>(GetComponent<CharacterMover>());
    if (HiderPlayerController* hiderController = GetComponent<HiderPlayerController>()) {
        isHider = true;
        _hiderPlayerController = Ref<HiderPlayerController>(hiderController);
        // The hands are copied once, so the driver must already have them when OnSetup runs.
        _animation = hiderController->_animationHand;
    } else {
        isHider = false;
        SeekerPlayerControler* seekerController = GetComponent<SeekerPlayerControler>();
        _seekerPlayerControler = Ref<SeekerPlayerControler>(seekerController);
        if (seekerController) _animation = seekerController->_animationHand;
    }
    _distance = offset;
}

void PlayerMovement::Update() {
    if (isHider) {
        const Hider* hider = _hiderPlayerController ? _hiderPlayerController->hider.Get() : nullptr;
        if (hider && (hider->state == Hider::State::Caught || hider->state == Hider::State::Win)) {
            // The camera rig's lose or win view takes over from here.
            if (_animation && _animation->isPlaying()) _animation->Stop();
            // Leaving here also skips the stick sampling, so x and y keep their last values.
            return;
        }
    }
    if (playerCam) {
        Transform& holder = playerCam->transform();
        holder.SetPosition(
            math::MoveTowards(holder.position(), transform().position() + _distance, camMoveSpeed));
        if (!isHider) transform().SetRotation(holder.rotation());
    }
    MyInput();
}

Vec2 PlayerMovement::StickInput() const {
    return joystick ? joystick->Direction() : Vec2(0.0f);
}

void PlayerMovement::MyInput() {
    const Vec2 input = StickInput();
    x = input.x;
    y = input.y;
    UpdateHands(glm::length(input));
}

void PlayerMovement::UpdateHands(float stickLength) {
    if (!_animation) return;
    if (stickLength < kHandsThreshold) {
        if (_animation->isPlaying()) _animation->Stop();
        return;
    }
    // Only a change from resting to playing gets past this line, so FootStep(true) goes out once
    // per Play and not on every frame of a push.
    if (_animation->isPlaying()) return;
    _animation->Play();
    if (isHider && _hiderPlayerController && _hiderPlayerController->hider) {
        _hiderPlayerController->hider->FootStep(true);
    }
}

void PlayerMovement::Movement() {
    if (!playerCam || !_characterController) return;
    const Transform& holder = playerCam->transform();
    const float step = moveSpeed * Time::deltaTime / kSpeedDivisor;
    const Vec3 velocity = holder.right() * x * step + holder.forward() * y * step;
    // Dropping y keeps a tilted holder from driving the character up or down. The horizontal part
    // is not scaled back up, so a steeper tilt gives a slower forward step.
    _characterController->SimpleMove(Vec3(velocity.x, 0.0f, velocity.z));
    KeepOutOfCages();
    UpdateHands(glm::length(StickInput()));
}

void PlayerMovement::KeepOutOfCages() {
    if (!CharacterManager::IsInstanceExisting()) return;
    Transform& body = transform();
    // The player's hider stops at the bars, within reach to free the one inside; the seeker's
    // wider body stops where it touches them.
    const float reach = CageEffect::kRadius + (isHider ? kHiderCageGap : CharacterTemplates::kBodyRadius);
    for (const Ref<Hider>& hider : CharacterManager::Instance().hiders) {
        // Only caught computer hiders count as cages; free ones can be walked through as far as
        // this method is concerned.
        if (!hider || hider->isPlayer || hider->state != Hider::State::Caught) continue;
        if (&hider->sceneObject() == &sceneObject()) continue;
        const Vec3 cage = hider->transform().position();
        Vec3 away = body.position() - cage;
        // Distance is measured on the floor plane, so a difference in height does not let the body
        // into the cage.
        away.y = 0.0f;
        const float d = glm::length(away);
        if (d >= reach) continue;
        // Near the exact centre there is no direction to push in, and dividing by d would fail, so
        // -z is used. Otherwise a body 0.3 along +x from the centre gets (1, 0, 0) and lands
        // exactly reach along +x.
        away = d > 1e-4f ? away / d : Vec3(0.0f, 0.0f, -1.0f);
        const Vec3 p = body.position();
        body.SetPosition(Vec3(cage.x + away.x * reach, p.y, cage.z + away.z * reach));
    }
}

}  // namespace peekaboo
