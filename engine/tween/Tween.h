#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace peekaboo {

class Object;
class TweenManager;

// A handle to one running tween, cheap to copy and safe to keep: once the tween has finished or
// been killed (or its World is gone) every call on the handle does nothing and IsActive is false.
// The setters return the handle so a tween is configured where it is made:
//
//   Tweens::Move(transform(), target, 1.0f).SetEase(Ease::InOutCubic).OnComplete([this] { ... });
//
// Configure a tween in the call that creates it: it first advances in the frame's tween pass.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The curve is copied; its value at the cycle's normalised time is the progress.
    Tween& SetEase(const AnimationCurve& curve);
    // Number of cycles in all (1 by default); -1 repeats without end. Every cycle restarts from the
    // start value.
    Tween& SetLoops(int loops);
    // True: advances in real time, also at time scale 0. False (default): game time.
    Tween& SetUpdate(bool realTime);
    // The tween also dies, silently, when this object is destroyed (on top of its target).
    Tween& SetLink(const Object& object);
    // Called after every advance that changed the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once, after the last cycle's final value has been set.
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete, it first jumps to its final value and calls OnComplete
    // (unless its target is already destroyed).
    void Kill(bool complete = false);
    bool IsActive() const;

    // Seconds into the current cycle, and cycles finished so far (0 for a dead handle).
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween& other) const = default;

  private:
    friend class TweenManager;
    Tween(std::uint32_t managerId, std::uint32_t slot, std::uint32_t generation)
        : managerId_(managerId), slot_(slot), generation_(generation) {}

    std::uint32_t managerId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace peekaboo
