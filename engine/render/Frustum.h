#pragma once

#include <array>

#include "engine/math/MathUtil.h"
#include "engine/render/Bounds.h"

namespace peekaboo {

// The volume a view-projection matrix sees, as six planes facing inwards, for culling boxes.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProj);
    // False only when the box lies wholly outside one of the planes (a box near a corner may be kept
    // although unseen, never the other way round).
    bool Intersects(const Bounds& box) const;

  private:
    std::array<Vec4, 6> planes_{};
};

}  // namespace peekaboo
