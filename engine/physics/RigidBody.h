#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace peekaboo {

// Marks an object as a moving body for the collision world: colliders on it or on its children
// report it as their attachedRigidbody(), and only overlaps that involve a rigid body raise
// trigger events. There is no dynamics; bodies move only when their transforms do.
class RigidBody : public Component {
  public:
    RigidBody() { ++changes_; }
    ~RigidBody() override { ++changes_; }

    bool isKinematic = true;

    // Counts rigid bodies made and freed, so the collision world knows when to look them up again.
    static std::uint64_t changes() { return changes_; }

  private:
    static inline std::uint64_t changes_ = 0;
};

}  // namespace peekaboo
