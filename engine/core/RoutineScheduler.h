#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace peekaboo {

class Component;

// Runs every component's routines and delayed calls. Entries keep their owner's id, so a
// routine whose component is gone is never resumed.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait, then keeps it until it finishes.
    RoutineHandle Start(Component& owner, Routine routine, std::string_view name, bool isInvoke);
    void Stop(RoutineHandle handle);
    void StopNamed(const Component& owner, std::string_view name);
    // Stops the owner's routines; delayed calls too when includeInvokes is set.
    void StopAll(const Component& owner, bool includeInvokes);
    void StopInvokes(const Component& owner);
    bool HasInvokes(const Component& owner) const;
    bool IsRunning(RoutineHandle handle) const;
    bool IsRunningNamed(const Component& owner, std::string_view name) const;

    // Resumes every routine whose wait has elapsed. Called once per frame after Update.
    void Resume();
    size_t Count() const;

  private:
    struct Entry {
        std::uint64_t id = 0;
        ObjectId ownerId;
        Routine::Handle handle;
        std::string name;
        bool isInvoke = false;
        bool stopped = false;
    };

    static bool Ready(const Routine::promise_type& p);
    void ResumeEntry(size_t index);
    void Prune();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
    bool pruning_ = false;
};

}  // namespace peekaboo
