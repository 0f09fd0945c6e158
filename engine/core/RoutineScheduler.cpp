#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace peekaboo {

namespace {
// Waits compare with a little slack so that a 1.5 s wait stepped by 0.02 s ends after 75 frames,
// not 76, despite rounding in the sum of frame times.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::GameTime;
    // An absolute deadline on the game clock: a 1.5 s wait begun at 2.0 ends once Time::time
    // reaches 3.5, less the slack.
    p.until = Time::time + seconds;
    p.suspendedFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::RealTime;
    p.until = Time::unscaledTime + seconds;
    p.suspendedFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.suspendedFrame = Time::frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    // The promise takes over the predicate so that Ready can call it in later frames; this awaiter
    // is used up by one await.
    p.predicate = std::move(predicate);
    p.suspendedFrame = Time::frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name,
                                      bool isInvoke) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Entry entry;
    entry.id = nextId_++;
    entry.ownerId = owner.objectId();
    entry.handle = h;
    entry.name = std::string(name);
    entry.isInvoke = isInvoke;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{entries_.back().id};
    ResumeEntry(entries_.size() - 1);
    return handle;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) {
    // No routine resumes in the frame in which it suspended: WaitForSeconds(0) awaited in frame 10
    // ends in frame 11 at the earliest.
    if (Time::frameCount <= p.suspendedFrame) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::GameTime:
            return Time::time + kTimeSlack >= p.until;
        case Routine::WaitKind::RealTime:
            return Time::unscaledTime + kTimeSlack >= p.until;
        case Routine::WaitKind::Until:
            return !p.predicate || p.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeEntry(size_t index) {
    Routine::Handle h = entries_[index].handle;
    // While this is above zero Prune returns at once, so index stays valid and the running frame
    // is not destroyed. It is a count because a routine may start another, which nests a second
    // ResumeEntry.
    ++resuming_;
    h.resume();
    --resuming_;
    // The vector may have grown while the routine ran; look the entry up again.
    if (h.done()) entries_[index].stopped = true;
}

void RoutineScheduler::Resume() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        if (!e.ownerId.IsAlive()) {
            e.stopped = true;
            continue;
        }
        if (!Ready(e.handle.promise())) continue;
        ResumeEntry(i);
    }
    Prune();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e.id == handle.id) e.stopped = true;
    }
    Prune();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.ownerId == owner.objectId() && !e.isInvoke && e.name == name) e.stopped = true;
    }
    Prune();
}

void RoutineScheduler::StopAll(const Component& owner, bool includeInvokes) {
    for (auto& e : entries_) {
        if (e.ownerId == owner.objectId() && (includeInvokes || !e.isInvoke)) e.stopped = true;
    }
    Prune();
}

void RoutineScheduler::StopInvokes(const Component& owner) {
    for (auto& e : entries_) {
        if (e.ownerId == owner.objectId() && e.isInvoke) e.stopped = true;
    }
    Prune();
}

bool RoutineScheduler::HasInvokes(const Component& owner) const {
    for (const auto& e : entries_) {
        if (e.ownerId == owner.objectId() && e.isInvoke && !e.stopped && e.ownerId.IsAlive()) return true;
    }
    return false;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_) {
        if (e.id == handle.id) return !e.stopped && e.ownerId.IsAlive();
    }
    return false;
}

bool RoutineScheduler::IsRunningNamed(const Component& owner, std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.ownerId == owner.objectId() && !e.isInvoke && e.name == name && !e.stopped &&
            e.ownerId.IsAlive())
            return true;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += (!e.stopped && e.ownerId.IsAlive()) ? 1 : 0;
    return n;
}

void RoutineScheduler::Prune() {
    // A routine may stop itself (or another) while it runs; its frame is destroyed only once no
    // routine is executing.
    if (resuming_ > 0 || pruning_) return;
    pruning_ = true;
    // Destroying a frame runs its locals' destructors, which may stop further routines.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if ((e.stopped || !e.ownerId.IsAlive()) && e.handle) {
                Routine::Handle h = std::exchange(e.handle, {});
                e.stopped = true;
                h.destroy();
                again = true;
            }
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
    pruning_ = false;
}

}  // namespace peekaboo
