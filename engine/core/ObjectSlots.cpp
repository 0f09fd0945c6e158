#include "engine/core/ObjectSlots.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace peekaboo {

ObjectId ObjectSlots::Acquire() {
    if (freeHead_ != kNoSlot) {
        const std::uint32_t slot = freeHead_;
        freeHead_ = slots_[slot].nextFree;
        slots_[slot].nextFree = kNoSlot;
        return ObjectId{slot, slots_[slot].generation};
    }
    if (count_ == capacity_) {
        const std::uint32_t grown = capacity_ == 0 ? 1024 : capacity_ * 2;
        auto* bigger = static_cast<Slot*>(std::realloc(slots_, sizeof(Slot) * grown));
        if (!bigger || grown <= capacity_) {
            std::fprintf(stderr, "fatal: the object slot table cannot grow past %u slots\n", capacity_);
            std::abort();
        }
        slots_ = bigger;
        capacity_ = grown;
    }
    const std::uint32_t slot = count_++;
    slots_[slot] = Slot{1, kNoSlot};
    return ObjectId{slot, 1};
}

void ObjectSlots::Release(ObjectId id) {
    if (!IsLive(id)) return;
    Slot& s = slots_[id.slot];
    // A slot whose generation would wrap around is retired, so no id ever comes back.
    if (++s.generation == 0) return;
    s.nextFree = freeHead_;
    freeHead_ = id.slot;
}

}  // namespace peekaboo
