#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

// The level's spawn ring: the seeker stands at the centre, the hiders on points spaced evenly round it.
class CharacterPoints : public Component {
  public:
    float radius = 1.6f;
    // Points on the ring, the same for every level.
    static inline int count = 6;

    // -1: the centre (this object's position); any other index a ring point, repeating past count.
    Vec3 GetPosition(int idx) const;
};

}  // namespace peekaboo
