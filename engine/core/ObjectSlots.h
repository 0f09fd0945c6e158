#pragma once

#include <cstdint>

namespace peekaboo {

// Names one scene object or component: its slot in the slot table and the generation the slot had
// when the object took it. An id stays unique for the whole process: once the object dies its slot
// moves to the next generation, so the id never names a later object in the same slot.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: names no object

    bool IsEmpty() const { return generation == 0; }
    // True while the object it names is alive.
    bool IsAlive() const;

    friend bool operator==(ObjectId, ObjectId) = default;
};

// The slot table behind every object id: one generation counter per slot, and the free slots in a
// list. Objects take a slot when they are made and give it back the moment they die (before they
// are freed), so asking whether an object is alive is one read, with nothing shared to count and no
// allocation per object. It belongs to the process rather than to a World because ids outlive
// Worlds (a static Ref may name an object of a finished run), and it is never reset: a reset would
// bring old ids back to life. Main thread only, like the objects themselves.
class ObjectSlots {
  public:
    static ObjectId Acquire();
    // Ends the id's life; later Acquires may reuse the slot under a new generation.
    static void Release(ObjectId id);
    static bool IsLive(ObjectId id) {
        return id.generation != 0 && slots_[id.slot].generation == id.generation;
    }

    // Slots ever handed out (live plus free); grows to the most objects alive at once.
    static std::uint32_t SlotCount() { return count_; }

  private:
    struct Slot {
        std::uint32_t generation;
        std::uint32_t nextFree;
    };
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    // Plain storage that is never freed: objects may die during static destruction, after any
    // table with a destructor would be gone.
    static inline Slot* slots_ = nullptr;
    static inline std::uint32_t count_ = 0;
    static inline std::uint32_t capacity_ = 0;
    static inline std::uint32_t freeHead_ = kNoSlot;
};

inline bool ObjectId::IsAlive() const {
    return ObjectSlots::IsLive(*this);
}

}  // namespace peekaboo
