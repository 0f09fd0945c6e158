/*
 * Turns the view with look drags, flies it into the player's head and plays the lose sequence. A
 * press must come before a drag, since OnDrag works from the position stored last and passes the
 * scaled difference to Look. OnLose chains turn, rush and bite, each started by the end of the one
 * before, and drags do nothing from then until OnClear gives the view back.
 */
#include "game/camera/CameraController.h"

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

namespace {

void SetSeekerHit(const Ref<Seeker>& seeker, bool hit) {
    if (!seeker) return;
    if (AnimationController* animator = seeker->SeekerAnimator()) animator->SetBool("hit", hit);
}

}  // namespace

void CameraController::Setup(SceneObject& targetRotation, SceneObject& targetPosition, Seeker& seeker) {
    _targetRotation = Ref<SceneObject>(&targetRotation);
    _targetPosition = Ref<SceneObject>(&targetPosition);
    _seeker = Ref<Seeker>(&seeker);
}

void CameraController::OnEventDown(const Vec2& position) {
    _firstPos = position;
}

void CameraController::OnDrag(const Vec2& position) {
    if (_isLose) return;
    // Screen y grows upward and a positive pitch looks down, so dragging up looks up.
    const Vec3 delta =
        Vec3(_firstPos.y - position.y, position.x - _firstPos.x, 0.0f) * _speedRotateCamera * Time::deltaTime;
    // At a speed of 10, 30 pixels to the right in a 0.02 s frame give 6 degrees of yaw.
    Look(delta);
    _firstPos = position;
}

void CameraController::Look(const Vec3& deltaPos) {
    if (!_transform) return;
    Transform& t = _transform->transform();
    // Continue from our own angles unless something else (a tween, the level set-up) has turned it.
    const bool ours = hasLookAngles_ && t.rotation() == lookRotation_;
    // A pitch of 85 plus 10 is carried on as 95; read back from the rotation it could come out as
    // 85 with yaw and roll half a turn off.
    const Vec3 angles = (ours ? lookAngles_ : t.eulerAngles()) + deltaPos;
    t.SetEulerAngles(angles);
    lookAngles_ =
        Vec3(math::Repeat(angles.x, 360.0f), math::Repeat(angles.y, 360.0f), math::Repeat(angles.z, 360.0f));
    // Read back from the transform, so the exact comparison in the next call holds if nothing else
    // has turned the view.
    lookRotation_ = t.rotation();
    hasLookAngles_ = true;
}

void CameraController::MoveToPlayer(const Vec3& playerTarget, const Quat& playerRotation,
                                    SceneObject& objBody) {
    // Held as a Ref because the body may be gone when the flight ends.
    Ref<SceneObject> body(&objBody);
    // The body goes only once the camera is inside it, so the player never sees it vanish.
    Tweens::Move(transform(), playerTarget, kFlightSeconds).SetEase(Ease::InOutCubic).OnComplete([body] {
        if (body) body->SetActive(false);
    });
    Tweens::Rotate(transform(), playerRotation, kFlightSeconds);
}

void CameraController::OnLose() {
    _isLose = true;
    Transform& self = transform();
    const Vec3 aim = _targetRotation->transform().position() + Vec3(0.0f, kLoseAimHeight, 0.0f);
    const Quat look = math::LookRotation(aim - self.position(), math::kUp);
    Ref<CameraController> rig(this);
    const int sequence = ++loseSequence_;
    Tweens::Rotate(self, look, kLoseTurnSeconds).OnComplete([rig, sequence] {
        // If OnClear ran during the first sequence's turn, the count is 2 against the 1 held here,
        // so no rush starts.
        if (!rig || rig->loseSequence_ != sequence || !rig->_targetPosition) return;
        Tweens::Move(rig->transform(), ClearOfCages(rig->_targetPosition->transform().position()),
                     kLoseRushSeconds)
            .OnComplete([rig, sequence] {
                if (!rig || rig->loseSequence_ != sequence) return;
                SetSeekerHit(rig->_seeker, true);
                rig->StartRoutine(rig->ToLookState(), kToLookStateRoutine);
            });
    });
}

Routine CameraController::ToLookState() {
    // The hit flag stays set for 1.25 s in all, with the bite sound 0.5 s in.
    co_await WaitForSeconds(kBiteDelaySeconds);
    if (_seeker && _seeker->_audioBite) _seeker->_audioBite->Play();
    co_await WaitForSeconds(kBiteHoldSeconds);
    SetSeekerHit(_seeker, false);
    if (_seeker) _seeker->ToLookState();
}

Vec3 CameraController::ClearOfCages(Vec3 point) {
    if (!CharacterManager::IsInstanceExisting()) return point;
    constexpr float reach = CageEffect::kRadius + kCageClearance;
    // Twice over: stepping out of one cage may step into the one beside it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ref<Hider>& hider : CharacterManager::Instance().hiders) {
            if (!hider || hider->isPlayer || hider->state != Hider::State::Caught) continue;
            const Vec3 c = hider->transform().position();
            // The cage reaches 0.7 to the side, but a point more than 2.15 above the hider's
            // position passes over it and stays.
            if (point.y > c.y + CageEffect::kHeight + kCageClearance) continue;
            Vec2 away(point.x - c.x, point.z - c.z);
            const float d = glm::length(away);
            if (d >= reach) continue;
            // At the very centre there is no direction to normalise, so the point leaves towards
            // negative z.
            away = d > 1e-4f ? away / d : Vec2(0.0f, -1.0f);
            point.x = c.x + away.x * reach;
            point.z = c.z + away.y * reach;
        }
    }
    return point;
}

void CameraController::OnClear() {
    _isLose = false;
    // The count disarms waiting tween callbacks, but ToLookState does not check it and has to be
    // stopped by name.
    ++loseSequence_;
    StopRoutine(kToLookStateRoutine);
}

}  // namespace peekaboo
