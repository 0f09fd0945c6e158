#pragma once

#include "engine/math/MathUtil.h"

namespace peekaboo {

class Collider;

// The nearest hit of a ray or shape cast. `collider` is valid during the call that filled it only.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace peekaboo
