#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace peekaboo {

class Component;

// The components the frame loop calls, kept as they change instead of found by scanning every
// component each frame: a component joins when it becomes active and enabled, waits in the start
// list until its Start, and leaves the Update or LateUpdate list lazily, when a pass finds it
// disabled, dead, or of a type without that step (found on its first call). Each pass runs in
// creation order and reaches only components created before it began, as a scan over the
// components in creation order would. Nothing here allocates in a steady frame.
class UpdateLists {
  public:
    // Gives a new component its place in creation order.
    void Assign(Component& component);
    // The component became active and enabled.
    void Enabled(Component& component);
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    // Drops destroyed components before they are freed.
    void PruneDead();

    size_t startCount() const { return starting_.items.size(); }
    size_t updateCount() const { return updating_.items.size(); }
    size_t lateUpdateCount() const { return lateUpdating_.items.size(); }

  private:
    struct List {
        std::vector<Component*> items;
        bool unsorted = false;
    };
    static void Join(List& list, Component& component);
    static void Sort(List& list);
    // One pass over an update list; `step` is Update or LateUpdate.
    void Run(List& list, void (Component::*step)(), bool Component::*listed, bool Component::*lacksStep);
    void JoinUpdates(Component& component);

    std::uint64_t created_ = 0;
    int running_ = 0;  // passes under way: pruning then leaves holes instead of moving entries
    List starting_;
    List updating_;
    List lateUpdating_;
};

}  // namespace peekaboo
