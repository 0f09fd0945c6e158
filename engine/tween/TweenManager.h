#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace peekaboo {

// Runs every tween of the World, once per frame after the routines (PostUpdate), in creation
// order. Tweens live in a pool of slots reused after they finish: advancing allocates nothing, and
// making one costs at most its captured values. A tween whose target (or linked object) is
// destroyed is dropped without a call.
class TweenManager : public EngineSystem {
  public:
    // Writes the value for eased progress p; p is 0 at the start and 1 at the end, and may leave
    // [0, 1] with an overshooting curve. Kept in the tween's slot: making a tween allocates nothing
    // for it.
    static constexpr std::size_t kApplyCapacity = 80;
    using Apply = InlineFunction<void(float p), kApplyCapacity>;

    TweenManager();

    // The manager of the current World, created on first use.
    static TweenManager& Get();
    // The manager of the current World if there is one.
    static TweenManager* Find();

    // A new tween of `duration` seconds on `target`. Values captured by `apply` are the start and
    // end values; the factories in Tweens build it.
    Tween Create(const Object& target, float duration, Apply apply);

    void PostUpdate() override;
    // One pass with explicit time steps; PostUpdate passes this frame's game and real deltas.
    void Advance(float gameDelta, float realDelta);

    // Kills every tween on `target`; returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;
    // Slots ever made: the pool's size.
    int PoolSize() const { return static_cast<int>(slots_.size()); }

  private:
    friend class Tween;

    struct Slot {
        std::uint32_t generation = 1;
        bool inUse = false;
        ObjectId target;
        ObjectId link;  // empty: linked to nothing
        float duration = 0.0f;
        double elapsed = 0.0;  // double: many small steps must add up to the duration exactly
        int loops = 1;
        int completedLoops = 0;
        bool realTime = false;
        bool useCurve = false;
        Ease ease = kDefaultEase;
        AnimationCurve curve;
        Apply apply;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };

    Slot* Resolve(const Tween& tween);
    const Slot* Resolve(const Tween& tween) const;
    bool TargetAlive(const Slot& slot) const;
    float Progress(const Slot& slot, float cycleTime) const;
    // Finishes a tween: optionally at its end value with OnComplete, then frees the slot.
    void Finish(std::uint32_t index, bool complete);
    void Release(std::uint32_t index);

    static inline std::uint32_t nextId_ = 1;
    std::uint32_t id_;
    // A deque keeps slots in place while callbacks make new tweens mid-pass.
    std::deque<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    // Live slots in creation order, the order of every pass: when two tweens drive the same value,
    // the one made later wins, whichever slot it reused.
    std::vector<std::uint32_t> order_;
    // Freed during a pass; their callbacks may still be on the stack, so they are cleared after it.
    std::vector<std::uint32_t> pendingFree_;
    bool advancing_ = false;
};

}  // namespace peekaboo
