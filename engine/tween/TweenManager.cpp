/*
 * Drives the running tweens of a World through a pool of reusable slots. Create fills a slot and
 * appends its index to order_; PostUpdate hands the frame's deltas to Advance, which walks order_,
 * writes eased values through apply and ends tweens through Finish. A handle carries manager id,
 * slot index and generation, and Resolve turns it back into a slot only while all three still
 * match. Slots ended during a pass wait in pendingFree_ and rejoin the free list after it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace peekaboo {

namespace {
// Steps of 0.02 s summed fifty times must count as one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Ids count up from 1, so a default handle with id 0 matches no manager, and a handle kept from an
// earlier manager does not resolve in a later one.
TweenManager::TweenManager() : id_(nextId_++) {}

TweenManager& TweenManager::Get() {
    return World::Get().GetSystem<TweenManager>();
}

TweenManager* TweenManager::Find() {
    World* world = World::Current();
    return world ? world->FindSystem<TweenManager>() : nullptr;
}

Tween TweenManager::Create(const Object& target, float duration, Apply apply) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    order_.push_back(index);
    s.inUse = true;
    s.target = target.objectId();
    s.link = {};
    s.duration = std::max(0.0f, duration);
    s.elapsed = 0.0;
    s.loops = 1;
    s.completedLoops = 0;
    s.realTime = false;
    // A reused slot still holds its previous tween's curve; this flag keeps Progress from reading
    // it.
    s.useCurve = false;
    s.ease = kDefaultEase;
    s.apply = std::move(apply);
    return Tween(id_, index, s.generation);
}

TweenManager::Slot* TweenManager::Resolve(const Tween& tween) {
    if (tween.managerId_ != id_ || tween.slot_ >= slots_.size()) return nullptr;
    Slot& s = slots_[tween.slot_];
    return s.inUse && s.generation == tween.generation_ ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& tween) const {
    return const_cast<TweenManager*>(this)->Resolve(tween);
}

bool TweenManager::TargetAlive(const Slot& slot) const {
    return slot.target.IsAlive() && (slot.link.IsEmpty() || slot.link.IsAlive());
}

float TweenManager::Progress(const Slot& slot, float cycleTime) const {
    // A zero duration counts as already at the end, which also avoids dividing by zero.
    const float t = slot.duration > 0.0f ? std::clamp(cycleTime / slot.duration, 0.0f, 1.0f) : 1.0f;
    if (!slot.useCurve) return EaseValue(slot.ease, t);
    // The curve's own time axis runs from 0 to its last key, whatever the tween's duration.
    const auto& keys = slot.curve.keys();
    const float span = keys.empty() ? 0.0f : keys.back().time;
    // With a last key at 2 and a duration of 0.5 s, a cycle time of 0.25 gives t = 0.5 and reads
    // the curve at 1.
    return slot.curve.Evaluate(span > 0.0f ? t * span : t);
}

void TweenManager::PostUpdate() {
    Advance(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenManager::Advance(float gameDelta, float realDelta) {
    advancing_ = true;
    // Tweens made during the pass are appended past `count`: they first advance in the next one.
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        const std::uint32_t i = order_[k];
        Slot& s = slots_[i];
        if (!s.inUse) continue;
        if (!TargetAlive(s)) {
            Finish(i, false);
            continue;
        }
        const std::uint32_t generation = s.generation;
        s.elapsed += s.realTime ? realDelta : gameDelta;
        const bool cycleDone = s.elapsed + kTimeSlack >= s.duration;
        s.apply(Progress(s, cycleDone ? s.duration : static_cast<float>(s.elapsed)));
        // Any callback may kill this very tween.
        if (!s.inUse || s.generation != generation) continue;
        if (s.onUpdate) s.onUpdate();
        if (!s.inUse || s.generation != generation || !cycleDone) continue;
        ++s.completedLoops;
        if (s.loops < 0 || s.completedLoops < s.loops) {
            // The surplus carries over so loops keep their pace: a 0.5 s cycle that reached 0.6
            // restarts at 0.1. At most one cycle ends per pass. The slack can end a cycle slightly
            // early, and max stops that from leaving a negative time.
            s.elapsed = std::max(0.0, s.elapsed - s.duration);
        } else {
            Finish(i, true);
        }
    }
    advancing_ = false;
    std::erase_if(order_, [this](std::uint32_t index) { return !slots_[index].inUse; });
    for (std::uint32_t index : pendingFree_)
        Release(index);
    pendingFree_.clear();
}

void TweenManager::Finish(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    // The handle dies first, so a callback that kills or queries it sees a finished tween.
    s.inUse = false;
    ++s.generation;
    if (complete && TargetAlive(s)) {
        if (s.apply) s.apply(Progress(s, s.duration));
        if (s.onComplete) s.onComplete();
    }
    // Mid-pass the index must stay off the free list: Create could reuse it and append it to
    // order_ a second time, and the new tween would then advance twice per pass.
    if (advancing_) {
        pendingFree_.push_back(index);
    } else {
        std::erase(order_, index);
        Release(index);
    }
}

void TweenManager::Release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.apply = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.target = {};
    s.link = {};
    freeSlots_.push_back(index);
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse && slots_[i].target == target.objectId()) {
            Finish(i, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse) Finish(i, complete);
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.inUse; }));
}

}  // namespace peekaboo
