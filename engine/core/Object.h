#pragma once

#include "engine/core/ObjectSlots.h"

namespace peekaboo {

// Base of everything a Ref can point at: scene objects and components. Each holds an id from the
// slot table; the id stops reading alive the moment the object is destroyed, so a Ref, a
// subscription or a routine never follows a pointer into a dead object.
class Object {
  public:
    Object() : id_(ObjectSlots::Acquire()) {}
    virtual ~Object() { MarkDead(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return alive_; }
    // Stays the same after death, and differs from every other object's, dead or alive.
    ObjectId objectId() const { return id_; }

    // Engine use: destruction marks an object dead before it is freed.
    void MarkDead() {
        if (!alive_) return;
        alive_ = false;
        ObjectSlots::Release(id_);
    }

  private:
    ObjectId id_;
    bool alive_ = true;
};

}  // namespace peekaboo
