#pragma once

#include <cstddef>
#include <vector>

namespace peekaboo {

class Collider;

// The queue of trigger enter and exit events and their delivery. The trigger's object hears
// first, then the other collider's object, then the other's rigid body object if that is a
// different one (and the same for the trigger's own rigid body). Only live components are called.
// Events queued while delivering (a callback that disables a collider) are delivered in the same
// run, after the ones before them.
class TriggerEvents {
  public:
    void Queue(bool enter, Collider& trigger, Collider& other);
    // Delivers everything queued; a nested call (from inside a callback) returns at once.
    void Dispatch();
    bool empty() const { return events_.empty(); }
    void Reserve(size_t count) { events_.reserve(count); }

  private:
    struct Event {
        bool enter = false;
        Collider* trigger = nullptr;
        Collider* other = nullptr;
    };

    std::vector<Event> events_;
    bool dispatching_ = false;
};

}  // namespace peekaboo
