/*
 * Takes each component from its Start into the per-frame Update and LateUpdate calls. Enabled
 * queues an unstarted component; RunStart starts it and hands it to the update lists, whose passes
 * drop what no longer belongs. A pass compacts its list in place while the hooks it calls may
 * append entries or, through PruneDead, blank them, so slots are read by index and looked at again
 * after a hook.
 */
#include "engine/core/UpdateLists.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace peekaboo {

void UpdateLists::Assign(Component& component) {
    component.order_ = ++created_;
}

void UpdateLists::Join(List& list, Component& component) {
    if (!list.items.empty() && list.items.back() && list.items.back()->order_ > component.order_)
        list.unsorted = true;
    list.items.push_back(&component);
}

void UpdateLists::Sort(List& list) {
    if (!list.unsorted) return;
    list.unsorted = false;
    std::erase(list.items, nullptr);
    std::sort(list.items.begin(), list.items.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
}

void UpdateLists::JoinUpdates(Component& c) {
    if (!c.hasNoUpdate_ && !c.inUpdateList_) {
        c.inUpdateList_ = true;
        Join(updating_, c);
    }
    if (!c.hasNoLateUpdate_ && !c.inLateUpdateList_) {
        c.inLateUpdateList_ = true;
        Join(lateUpdating_, c);
    }
}

void UpdateLists::Enabled(Component& c) {
    if (c.started_) {
        JoinUpdates(c);
    } else if (!c.inStartList_) {
        c.inStartList_ = true;
        Join(starting_, c);
    }
}

void UpdateLists::RunStart() {
    Sort(starting_);
    const std::uint64_t limit = created_;
    ++running_;
    size_t kept = 0;
    // The list may grow while Start runs; what joins is started here too if it was created before
    // the pass, and otherwise waits for the next frame.
    for (size_t i = 0; i < starting_.items.size(); ++i) {
        Component* c = starting_.items[i];
        if (!c) continue;
        // With limit 10, component 11 made by a Start here stays queued, while component 8 enabled
        // by it is appended and started in this same pass.
        if (c->order_ > limit && c->IsAlive() && c->isActiveAndEnabled()) {
            starting_.items[kept++] = c;
            continue;
        }
        c->inStartList_ = false;
        if (!c->IsAlive() || !c->isActiveAndEnabled() || c->started_) continue;
        // Set before the call, so a component disabled and enabled again within its own Start
        // joins the update lists, not this one.
        c->started_ = true;
        c->Start();
        // The slot is tested first: PruneDead blanks it when the component is destroyed during
        // Start, and c may then point to freed memory.
        if (starting_.items[i] && c->IsAlive() && c->isActiveAndEnabled()) JoinUpdates(*c);
    }
    starting_.items.resize(kept);
    --running_;
}

void UpdateLists::Run(List& list, void (Component::*step)(), bool Component::*listed,
                      bool Component::*lacksStep) {
    Sort(list);
    const std::uint64_t limit = created_;
    ++running_;
    size_t kept = 0;
    std::uint64_t last = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        bool keep = c->IsAlive() && c->isActiveAndEnabled();
        if (keep && c->order_ <= limit) {
            (c->*step)();
            if (!list.items[i]) continue;  // freed by its own step
            keep = !(c->*lacksStep);
        }
        if (!keep) {
            // Cleared so that JoinUpdates can list a disabled component again once it is enabled.
            c->*listed = false;
            continue;
        }
        // Join cannot compare against a blank last slot: if 9 is blanked in 8, 9 and 5 then joins,
        // 5 after 8 is noticed here, for the next pass to sort.
        if (c->order_ < last) list.unsorted = true;
        last = c->order_;
        list.items[kept++] = c;
    }
    list.items.resize(kept);
    --running_;
}

void UpdateLists::RunUpdate() {
    Run(updating_, &Component::Update, &Component::inUpdateList_, &Component::hasNoUpdate_);
}

void UpdateLists::RunLateUpdate() {
    Run(lateUpdating_, &Component::LateUpdate, &Component::inLateUpdateList_, &Component::hasNoLateUpdate_);
}

void UpdateLists::PruneDead() {
    for (List* list : {&starting_, &updating_, &lateUpdating_}) {
        if (running_ > 0) {
            for (Component*& c : list->items) {
                if (c && !c->IsAlive()) c = nullptr;
            }
        } else {
            std::erase_if(list->items, [](const Component* c) { return !c || !c->IsAlive(); });
        }
    }
}

}  // namespace peekaboo
