#include "services/ServiceDispatcher.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace peekaboo {

ServiceDispatcher& ServiceDispatcher::Get() {
    ServiceDispatcher* latest = latest_.load();
    if (latest && std::this_thread::get_id() != latest->mainThread_) return *latest;
    return World::Get().GetSystem<ServiceDispatcher>();
}

ServiceDispatcher::ServiceDispatcher() : mainThread_(std::this_thread::get_id()) {
    frameStart_.store(Time::unscaledTime);
    latest_.store(this);
}

ServiceDispatcher::~ServiceDispatcher() {
    ServiceDispatcher* self = this;
    latest_.compare_exchange_strong(self, nullptr);
}

void ServiceDispatcher::BeginFrame() {
    frameStart_.store(Time::unscaledTime);
    Drain();
}

void ServiceDispatcher::Post(Task task, double delaySeconds) {
    if (!task) return;
    // The engine's clock belongs to the main thread.
    const double now = std::this_thread::get_id() == mainThread_ ? Time::unscaledTime : frameStart_.load();
    std::lock_guard lock(mutex_);
    pending_.push_back(Entry{now + std::max(0.0, delaySeconds), nextOrder_++, std::move(task)});
}

void ServiceDispatcher::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        const double now = Time::unscaledTime + 1e-6;
        // Due tasks move out, the rest close up in their order: in place, so a frame with a
        // waiting task allocates nothing (both vectors keep their room between frames).
        size_t kept = 0;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i].due <= now) {
                running_.push_back(std::move(pending_[i]));
            } else {
                if (kept != i) pending_[kept] = std::move(pending_[i]);
                ++kept;
            }
        }
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    }
    // Earlier deadlines first; equal deadlines in the order posted.
    std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& entry : running_)
        entry.task();
    running_.clear();
}

size_t ServiceDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace peekaboo
