/*
 * Builds tweens for transforms and plain numbers. Each factory reads or receives a start value,
 * captures it with the goal in a function of progress, and passes that to TweenManager::Create.
 * The object given to Create decides how long the tween lives. Nothing is written at creation; the
 * first write comes with a later advance or a completing kill.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/SceneObject.h"

namespace peekaboo {

namespace {

// Works on each axis separately: going from 350 to 10 gives +20, not -340.
Vec3 ShortestEulerDelta(const Vec3& from, const Vec3& to) {
    return {math::DeltaAngle(from.x, to.x), math::DeltaAngle(from.y, to.y), math::DeltaAngle(from.z, to.z)};
}

}  // namespace

// With a 90 degree turn, p = 1.1 carries on to 99 degrees. Normalising keeps rounding errors out
// of the quaternion's length.
Quat Tweens::Lerp(const Quat& a, const Quat& b, float p) {
    // glm's slerp takes the shorter arc and extrapolates for p outside [0, 1].
    return glm::normalize(glm::slerp(a, b, p));
}

Tween Tweens::Move(Transform& transform, const Vec3& to, float duration) {
    const Vec3 from = transform.position();
    // The raw pointer relies on the manager checking the scene object's lifeline before it calls
    // the lambda. The other transform factories depend on the same check.
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, to](float p) { t->SetPosition(Lerp(from, to, p)); });
}

Tween Tweens::LocalMove(Transform& transform, const Vec3& to, float duration) {
    const Vec3 from = transform.localPosition();
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, to](float p) { t->SetLocalPosition(Lerp(from, to, p)); });
}

// Interpolates the rotation as a whole, unlike RotateEuler, which moves three angles independently
// and can take another path.
Tween Tweens::Rotate(Transform& transform, const Quat& to, float duration) {
    const Quat from = transform.rotation();
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, to](float p) { t->SetRotation(Lerp(from, to, p)); });
}

Tween Tweens::LocalRotate(Transform& transform, const Quat& to, float duration) {
    const Quat from = transform.localRotation();
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, to](float p) { t->SetLocalRotation(Lerp(from, to, p)); });
}

Tween Tweens::RotateEuler(Transform& transform, const Vec3& toEuler, float duration) {
    const Vec3 from = transform.eulerAngles();
    // Stores the turn instead of the goal, so the angles may end outside 0 to 360: from 350 to 10
    // ends at 370, the same rotation.
    const Vec3 delta = ShortestEulerDelta(from, toEuler);
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, delta](float p) { t->SetEulerAngles(from + delta * p); });
}

Tween Tweens::LocalRotateEuler(Transform& transform, const Vec3& toEuler, float duration) {
    const Vec3 from = transform.localEulerAngles();
    const Vec3 delta = ShortestEulerDelta(from, toEuler);
    Transform* t = &transform;
    return TweenManager::Get().Create(transform.sceneObject(), duration, [t, from, delta](float p) {
        t->SetLocalEulerAngles(from + delta * p);
    });
}

Tween Tweens::Scale(Transform& transform, const Vec3& to, float duration) {
    const Vec3 from = transform.localScale();
    Transform* t = &transform;
    // Overshoot reaches the scale too: from 1 to 0 with OutBack, it dips to about -0.1 before
    // ending at 0.
    return TweenManager::Get().Create(transform.sceneObject(), duration,
                                      [t, from, to](float p) { t->SetLocalScale(Lerp(from, to, p)); });
}

Tween Tweens::Value(const Object& owner, float from, float to, float duration,
                    std::function<void(float)> onValue) {
    // The owner is not passed to the callback; it sets the tween's lifetime and is what
    // KillTweensOf matches. The callback is moved into the slot and freed when the slot is
    // released.
    return TweenManager::Get().Create(owner, duration,
                                      [from, to, f = std::move(onValue)](float p) { f(Lerp(from, to, p)); });
}

}  // namespace peekaboo
