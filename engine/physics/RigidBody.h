#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Marks an object as a moving body for the collision world: colliders on it or on its children
// report it as their attachedRigidbody(), and only overlaps that involve a rigid body raise
// trigger events. There is no dynamics; bodies move only when their transforms do.
class RigidBody : public Component {
  public:
    bool isKinematic = true;
};

}  // namespace peekaboo
