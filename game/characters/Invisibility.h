#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace peekaboo {

class Hider;

// Makes a hider uncatchable for a while; its looks do not change.
class Invisibility : public Component {
  public:
    float duration = 5.0f;

    void ApplyToTarget(Hider& hider);
    Routine MakeHiderInvisibleForSeconds(Ref<Hider> hider, float length);
};

}  // namespace peekaboo
