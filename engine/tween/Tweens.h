#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace peekaboo {

// The ways to start a tween. Each captures the start value now and animates to `to` over
// `duration` seconds with the default easing (OutQuad); the returned handle sets the rest. A tween
// on a transform dies with the transform's object; a generic one with its `owner`.
class Tweens {
  public:
    static Tween Move(Transform& transform, const Vec3& to, float duration);
    static Tween LocalMove(Transform& transform, const Vec3& to, float duration);
    // Along the shortest arc between the two rotations.
    static Tween Rotate(Transform& transform, const Quat& to, float duration);
    static Tween LocalRotate(Transform& transform, const Quat& to, float duration);
    // Euler angles in degrees; each angle turns the shortest way (at most 180 degrees), and the
    // in-between rotation is built from the interpolated angles, so a curve that swings below 0
    // turns the other way.
    static Tween RotateEuler(Transform& transform, const Vec3& toEuler, float duration);
    static Tween LocalRotateEuler(Transform& transform, const Vec3& toEuler, float duration);
    // Local scale.
    static Tween Scale(Transform& transform, const Vec3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration) {
        return Scale(transform, Vec3(to), duration);
    }

    // Any float, Vec2, Vec3 or Quat reached through a getter and a setter. The getter is read once,
    // now, for the start value.
    template <typename T>
    static Tween To(const Object& owner, const std::function<std::type_identity_t<T>()>& getter,
                    std::function<void(const std::type_identity_t<T>&)> setter, const T& to, float duration) {
        const T from = getter();
        return TweenManager::Get().Create(
            owner, duration, [from, to, set = std::move(setter)](float p) { set(Lerp(from, to, p)); });
    }
    // A plain number from `from` to `to`, handed to onValue after every advance.
    static Tween Value(const Object& owner, float from, float to, float duration,
                       std::function<void(float)> onValue);

    // Unclamped interpolation, so overshooting curves extrapolate.
    static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float p) { return a + (b - a) * p; }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float p) { return a + (b - a) * p; }
    static Quat Lerp(const Quat& a, const Quat& b, float p);
};

}  // namespace peekaboo
