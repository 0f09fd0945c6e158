#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace peekaboo {

// Hands the outside services' notifications to the game on the main thread. An SDK (or a stand-in)
// posts from wherever it runs; the frame loop drains what is due at the start of each frame, in
// the order posted, so game code never sees a callback from another thread or in mid-update.
class ServiceDispatcher : public EngineSystem {
  public:
    using Task = std::function<void()>;

    // The world's dispatcher. From a thread other than the main one: the dispatcher the main
    // thread made last (the services make it when they start), found without touching the world.
    static ServiceDispatcher& Get();

    ServiceDispatcher();
    ~ServiceDispatcher() override;

    SystemOrder Order() const override { return SystemOrder::ServiceNotifications; }
    void BeginFrame() override;

    // Runs `task` on the main thread once `delaySeconds` of real time have passed (0: next frame).
    // Thread-safe: from another thread the delay counts from the start of the current frame.
    void Post(Task task, double delaySeconds = 0.0);
    // Runs every task that is due now. A task posted while draining waits for the next frame.
    void Drain();
    size_t PendingCount() const;

  private:
    struct Entry {
        double due = 0.0;
        std::uint64_t order = 0;
        Task task;
    };

    // The main thread (the one that made the dispatcher) and its real time at the frame's start,
    // which other threads read instead of the engine's clock.
    std::thread::id mainThread_;
    std::atomic<double> frameStart_{0.0};
    static inline std::atomic<ServiceDispatcher*> latest_{nullptr};

    mutable std::mutex mutex_;
    std::vector<Entry> pending_;
    std::vector<Entry> running_;  // reused between frames so a quiet frame allocates nothing
    std::uint64_t nextOrder_ = 0;
};

}  // namespace peekaboo
